# Writes a C++ source file that holds a file's bytes as one array:
#   cmake -DINPUT=font.ttf -DOUTPUT=font.cpp -DSYMBOL=kName -DNAMESPACE=zarvik::picture -P embed_file.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}"
  "// Made from ${INPUT} at build time; not to be edited.\n"
  "namespace ${NAMESPACE} {\n"
  "extern const unsigned char ${SYMBOL}[];\n"
  "const unsigned char ${SYMBOL}[] = {${bytes}};\n"
  "}\n")
