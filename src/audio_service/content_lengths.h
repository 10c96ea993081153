#pragma once

struct MHD_Connection;

// Whether a request's head names two different body lengths
// (`Content-Length` twice with different values). libmicrohttpd reads the
// body by the first; a proxy in front may read it by another and take the
// rest for a second request, so such a request is refused.
bool contentLengthsDisagree(MHD_Connection *connection);
