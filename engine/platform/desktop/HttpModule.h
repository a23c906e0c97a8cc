#pragma once

// The C face of the game's own HTTP module (libmergefall-http.so, engine/platform/desktop/http/): cpp-httplib's
// client and the libraries it brings along (OpenSSL, zlib, brotli) load only into a run that talks to a server.
// Only C types cross, since the module and the game each have a C++ library of their own.

#include <stddef.h>

extern "C" {

// One request on an open connection.
struct MergefallHttpRequest {
    const char* method;
    const char* path;
    // The bearer token for the Authorization header, or "" for none.
    const char* token;
    const char* body;
    size_t bodySize;
    int connectSeconds;
    int answerSeconds;
    // Answers longer than this are cut off and reported as no answer.
    size_t maxAnswer;
};

// What came back: status 0 when nothing did, with the reason in error.
struct MergefallHttpResult {
    int status;
    int retryAfter;
    char error[160];
};

// Receives the answer's body, piece by piece.
typedef void (*MergefallHttpAppend)(void* context, const char* data, size_t size);

// A connection to ORIGIN ("http://host:port" or "https://host"), or none.
typedef void* (*MergefallHttpOpen)(const char* origin);
// Sends REQUEST and waits for its answer, handing the body to APPEND.
typedef void (*MergefallHttpExchange)(void* connection, const MergefallHttpRequest* request, MergefallHttpResult* result,
                                      MergefallHttpAppend append, void* context);
// Closes a connection.
typedef void (*MergefallHttpClose)(void* connection);
}
