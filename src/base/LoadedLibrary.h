#pragma once

namespace fw {

// A shared library the program loads when it first needs it instead of at its start, kept for the
// process, and the functions looked up in it (with the libraries it brought along).
class LoadedLibrary final
{
public:
    explicit LoadedLibrary(const char* name);

    bool isLoaded() const { return m_handle != nullptr; }

    // Sets `into` to the function `name`, or to null when it is not there (or nothing was loaded).
    template<typename Function> void resolve(const char* name, Function& into) const
    {
        into = reinterpret_cast<Function>(symbol(name));
    }

private:
    void* symbol(const char* name) const;

    void* m_handle = nullptr;
};

} // namespace fw
