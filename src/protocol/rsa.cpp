#include "protocol/rsa.h"

#include <gmp.h>

#include <stdexcept>

namespace zarvik::protocol {
namespace {

constexpr char kServerP[] =
    "1429962396241639952007017738289889555079540334546615321747051608293473758277603888296721338"
    "6204600674145392845853859217990626450972452084065728686565928113";
constexpr char kServerQ[] =
    "7630979195970404721891201847792002125535401292779123937207447574596692788513647179235335529"
    "307251350570728407373705564708871762033017096809910315212884101";

void SetDecimal(mpz_t to, const std::string& text) {
  if (mpz_set_str(to, text.c_str(), 10) != 0) throw std::invalid_argument("not a decimal number");
}

}  // namespace

struct RsaKey::Numbers {
  mpz_t n, e, d;
  bool has_private = false;
  Numbers() { mpz_inits(n, e, d, nullptr); }
  ~Numbers() { mpz_clears(n, e, d, nullptr); }
  Numbers(const Numbers&) = delete;
  Numbers& operator=(const Numbers&) = delete;

  RsaBlock Power(const RsaBlock& block, const mpz_t exponent) const {
    mpz_t m;
    mpz_init(m);
    mpz_import(m, block.size(), 1, 1, 0, 0, block.data());
    mpz_powm(m, m, exponent, n);
    RsaBlock out{};
    size_t count = 0;
    // Right-aligned: a result with leading zero bytes keeps its width of 128.
    const size_t bytes = (mpz_sizeinbase(m, 2) + 7) / 8;
    if (bytes <= out.size()) mpz_export(out.data() + out.size() - bytes, &count, 1, 1, 0, 0, m);
    mpz_clear(m);
    return out;
  }
};

RsaKey::RsaKey(std::unique_ptr<Numbers> numbers) : numbers_(std::move(numbers)) {}
RsaKey::RsaKey(RsaKey&&) noexcept = default;
RsaKey& RsaKey::operator=(RsaKey&&) noexcept = default;
RsaKey::~RsaKey() = default;

RsaKey RsaKey::Public(const std::string& modulus_decimal) {
  auto numbers = std::make_unique<Numbers>();
  SetDecimal(numbers->n, modulus_decimal);
  mpz_set_ui(numbers->e, 65537);
  return RsaKey(std::move(numbers));
}

RsaKey RsaKey::FromPrimes(const std::string& p_decimal, const std::string& q_decimal) {
  auto numbers = std::make_unique<Numbers>();
  mpz_t p, q, phi;
  mpz_inits(p, q, phi, nullptr);
  SetDecimal(p, p_decimal);
  SetDecimal(q, q_decimal);
  mpz_mul(numbers->n, p, q);
  mpz_set_ui(numbers->e, 65537);
  mpz_sub_ui(p, p, 1);
  mpz_sub_ui(q, q, 1);
  mpz_mul(phi, p, q);
  const bool invertible = mpz_invert(numbers->d, numbers->e, phi) != 0;
  mpz_clears(p, q, phi, nullptr);
  if (!invertible) throw std::invalid_argument("e has no inverse for these primes");
  numbers->has_private = true;
  return RsaKey(std::move(numbers));
}

RsaKey RsaKey::ServerDefault() { return FromPrimes(kServerP, kServerQ); }

RsaBlock RsaKey::Encrypt(const RsaBlock& block) const { return numbers_->Power(block, numbers_->e); }

RsaBlock RsaKey::Decrypt(const RsaBlock& block) const {
  if (!numbers_->has_private) throw std::logic_error("no private key to decrypt with");
  return numbers_->Power(block, numbers_->d);
}

std::string RsaKey::ModulusDecimal() const {
  char* text = mpz_get_str(nullptr, 10, numbers_->n);
  std::string s(text);
  void (*free_function)(void*, size_t);
  mp_get_memory_functions(nullptr, nullptr, &free_function);
  free_function(text, s.size() + 1);
  return s;
}

}  // namespace zarvik::protocol
