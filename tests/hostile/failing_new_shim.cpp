// failing_new_shim.cpp: preloaded into a program by the hostile cases, it makes C++'s memory run out.
//
// From the allocation numbered $TARVOLO_NEW_FAILS_FROM on, counted from the start of main, every
// operator new throws std::bad_alloc (the nothrow forms return null), as on a machine whose memory is
// gone: each string, vector and record of the program's own in turn meets it. malloc itself is left
// alone, so SDL and the C library go on as they would, and what is tested is the program's own answer.
#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <new>

namespace {

std::atomic<long> allocations{0};
long failsFrom = -1; // read when main starts; -1: never

bool refused() { return failsFrom >= 0 && ++allocations >= failsFrom; }

void* allocate(std::size_t size)
{
    if (refused())
        throw std::bad_alloc();
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (refused())
        throw std::bad_alloc();
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}

using Main = int(int, char**, char**);
Main* programMain = nullptr;

// The program's own main, counted from: what the libraries' start-up takes is theirs.
int countedMain(int argc, char** argv, char** environment)
{
    const char* from = std::getenv("TARVOLO_NEW_FAILS_FROM");
    failsFrom = from ? std::strtol(from, nullptr, 10) : -1;
    return programMain(argc, argv, environment);
}

} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return refused() ? nullptr : std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return refused() ? nullptr : std::malloc(size ? size : 1);
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

// The C library's start of a program, which calls its main: here it calls countedMain instead.
extern "C" int __libc_start_main(Main* main, int argc, char** argv, void (*init)(), void (*fini)(),
                                 void (*loaderFini)(), void* stackEnd)
{
    using Start = int(Main*, int, char**, void (*)(), void (*)(), void (*)(), void*);
    programMain = main;
    return reinterpret_cast<Start*>(dlsym(RTLD_NEXT, "__libc_start_main"))(countedMain, argc, argv, init, fini,
                                                                           loaderFini, stackEnd);
}
