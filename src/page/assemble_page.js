// Writes the page as the browser gets it: the page's source with the
// program's script in its first script block, and the Content-Security-
// Policy that lets the page's own blocks run (by their SHA-256 hashes) and
// compile its WebAssembly, and forbids everything else: every connection,
// and any script, style, image, font or frame from anywhere.
//   node assemble_page.js PAGE PROGRAM_SCRIPT OUTPUT
'use strict';
const crypto = require('crypto');
const fs = require('fs');

const [page_path, script_path, output_path] = process.argv.slice(2);
const script = fs.readFileSync(script_path, 'utf8');
if (/<\/script/i.test(script)) {
  console.error(`assemble_page.js: ${script_path} holds "</script", which would end its block`);
  process.exit(1);
}
let page = fs.readFileSync(page_path, 'utf8').replace('@VARNHOLD_PROGRAM@', () => script);

const hash = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const blocks = (tag) =>
    Array.from(page.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, 'g')), (m) => hash(m[1]));
const policy = [
  "default-src 'none'",
  `script-src ${blocks('script').join(' ')} 'wasm-unsafe-eval'`,
  `style-src ${blocks('style').join(' ')}`,
  "connect-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');
page = page.replace('@VARNHOLD_POLICY@', () => policy);
fs.writeFileSync(output_path, page);
