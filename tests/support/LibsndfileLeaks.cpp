// The one leak LeakSanitizer is told to ignore in the sound tests, inside the system's
// libsndfile: when opening a damaged OGG file fails, libsndfile 1.2.0 keeps the Vorbis stream
// information it allocated (5784 bytes) and sf_open returns no handle through which it could
// be freed. A C program that only calls sf_open on a truncated OGG file shows the same leak.
// Linked into the sound test executable only; the hook is read by the sanitizer runtime.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:vorbis_info_init\n";
}
