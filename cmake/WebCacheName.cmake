# Writes the service worker's cache name from a hash of what the page loads.
file(SHA256 ${BUILD_DIR}/velmora.wasm wasm_hash)
file(SHA256 ${BUILD_DIR}/velmora.js js_hash)
file(SHA256 ${BUILD_DIR}/velmora_page.js page_hash)
file(SHA256 ${BUILD_DIR}/index.html html_hash)
file(SHA256 ${BUILD_DIR}/velmora.css css_hash)
string(SHA256 all "${wasm_hash}${js_hash}${page_hash}${html_hash}${css_hash}")
string(SUBSTRING ${all} 0 16 short)
file(WRITE ${BUILD_DIR}/cache_name.js "self.VELMORA_CACHE = 'velmora-${short}';\n")
