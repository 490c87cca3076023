// Added to the end of the core's generated script (--post-js), inside its
// factory: decodes the WebAssembly the script holds as base64 with the
// engine's own decoder where it has one (Uint8Array.fromBase64), in place
// of the generated decoder, which reads it a character at a time in script
// (a fifth of the core's start on a phone). Declared again under the same
// name, this declaration is the one the factory calls.
// eslint-disable-next-line no-unused-vars
function intArrayFromBase64(s) {
    if (typeof Uint8Array.fromBase64 === 'function') {
        return Uint8Array.fromBase64(s);
    }
    if (typeof ENVIRONMENT_IS_NODE === 'boolean' && ENVIRONMENT_IS_NODE) {
        const buffer = Buffer.from(s, 'base64');
        return new Uint8Array(buffer.buffer, buffer.byteOffset, buffer.byteLength);
    }
    const decoded = atob(s);
    const bytes = new Uint8Array(decoded.length);
    for (let i = 0; i < decoded.length; ++i) {
        bytes[i] = decoded.charCodeAt(i);
    }
    return bytes;
}
