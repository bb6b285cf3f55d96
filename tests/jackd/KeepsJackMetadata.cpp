// Loaded into the tests' JACK servers (LD_PRELOAD, tests/support/JackServer.h).
//
// Every JACK server and client of a user shares one metadata database, a
// Berkeley DB environment in /dev/shm/jack_db-<uid>. A server that ends
// cleanly deletes it, while servers of other names and their clients may
// still use it; the next processes to open a JACK client then create it
// anew at the same moment, and one of them can die of a bus error inside
// jack_client_open (seen with two test runs on one machine, and made at
// will by deleting the folder while clients open). Here the server's
// removal of that folder and its files (remove and rmdir; the database's own
// unlink calls are left alone) does nothing: the database stays,
// as it does after a server that was killed.
#include <dlfcn.h>

#include <cstring>

namespace {

bool IsJackMetadata(const char* path) {
    return path != nullptr && std::strstr(path, "/jack_db-") != nullptr;
}

using PathCall = int (*)(const char*);

PathCall Next(const char* name) {
    return reinterpret_cast<PathCall>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int remove(const char* path) {
    if (IsJackMetadata(path)) return 0;
    static const PathCall next = Next("remove");
    return next(path);
}

int rmdir(const char* path) {
    if (IsJackMetadata(path)) return 0;
    static const PathCall next = Next("rmdir");
    return next(path);
}

}  // extern "C"
