// Linked before the program's script (--pre-js). The page carries its
// WebAssembly inside the script (-sSINGLE_FILE=1), as base64; left to
// itself, the script would fetch that data: URL, which the page's policy
// refuses, as it refuses every connection. It is decoded and compiled here
// instead, with no request of any kind. (wasmBinaryFile and
// tryParseAsDataURI are the script's own, defined by the time this runs.)
Module['instantiateWasm'] = function(imports, receiveInstance) {
  WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports).then(
      function(result) {
        receiveInstance(result.instance);
      },
      function(reason) {
        abort(reason);
      });
  return {};
};
