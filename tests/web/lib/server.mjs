// The site for one test file's run, served on the loopback interface as ./dev web serves it
// (tools/web/host.mjs): the build's brotli and gzip copies, the types and the cache headers.
export { startHost as startServer } from '../../../tools/web/host.mjs';
