#pragma once
// The system's own errors. Any of them leaving an event handler abandons that handler; the shell
// shows its message in the error box and the program goes on (see app/handler_entry.h).
#include <stdexcept>
#include <string>
#include <utility>

namespace zarvik {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "'%s' is not a valid integer value" / "'%s' is not a valid boolean value". `control` is the
// caption of the box whose text it was, where that is known ("Loot delay:"), for the debug log;
// the message stays the conversion's own.
class ConvertError : public Error {
 public:
  explicit ConvertError(const std::string& message, std::string control = "")
      : Error(message), control_(std::move(control)) {}
  const std::string& control() const { return control_; }

 private:
  std::string control_;
};

// Integer division or modulo by zero: "Division by zero".
class DivisionError : public Error {
 public:
  DivisionError() : Error("Division by zero") {}
};

// A file that could not be opened, read or written; the message names the file and the reason.
class FileError : public Error {
 public:
  using Error::Error;
};

}  // namespace zarvik
