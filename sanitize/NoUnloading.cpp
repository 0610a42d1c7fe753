// Linked into every program of sanitizer builds only: libraries that Mesa unloads
// would otherwise show their allocations as leaks of an unknown module.
extern "C" int dlclose(void*)
{
    return 0;
}
