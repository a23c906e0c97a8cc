#pragma once

#include <string>

namespace engine {

// A shared library the game opens itself when it is first wanted, rather than at the start of the process: the
// libraries it brings along are then mapped and linked only by a run that uses them.
class LoadedLibrary {
public:
    // Opens the library by its file NAME (as the system's loader finds it); Opened() says whether it could.
    explicit LoadedLibrary(const char* name);
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    // Closes it unless Keep was called.
    ~LoadedLibrary();

    bool Opened() const { return handle != nullptr; }
    // Points FUNCTION at the library's function NAME; false when it has none (Error says which).
    template <typename Function>
    bool Find(const char* name, Function& function)
    {
        function = reinterpret_cast<Function>(Symbol(name));
        return function != nullptr;
    }
    // Why the library could not be opened, or which function it lacks.
    const std::string& Error() const { return error; }
    // Leaves the library loaded to the end of the process: its functions are in use.
    void Keep() { kept = true; }

private:
    void* Symbol(const char* name);

    std::string name;
    void* handle = nullptr;
    bool kept = false;
    std::string error;
};

} // namespace engine
