#pragma once
// A shared library opened when it is first needed (dlopen), for what many runs never use (the
// sound mixer, libcurl to send analytics, libnotify to show reminders): the program starts
// without loading them and their dozens of dependencies. Opened locally, a library also stays out
// of the symbol scope later libraries are looked up in (the font and image libraries, beside the
// window's GL driver). It stays loaded until the program ends.
#include <optional>
#include <string>

namespace engine {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* soname);  // opens it now; Loaded() and Error() tell how that went
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Loaded() const { return handle != nullptr; }
    const std::string& Error() const { return error; }  // why it, or a function asked for, is missing

    // Points function at the library's function of that name (of the type the library's header
    // gives it); false, with Error() naming it, when it is missing.
    template <class Function>
    bool Find(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(Address(name));
        return function != nullptr;
    }

    // A table of the library's functions, filled once by bind(library, table) (false when one is
    // missing) and kept; null then, with why in *error. Each call site loads its own library.
    template <class Table, class Bind>
    static const Table* Bound(const char* soname, Bind bind, std::string* error = nullptr) {
        static SharedLibrary library(soname);
        static const std::optional<Table> table = [&]() -> std::optional<Table> {
            Table filled{};
            if (bind(library, filled)) return filled;
            return std::nullopt;
        }();
        if (!table && error) *error = library.Error();
        return table ? &*table : nullptr;
    }

private:
    void* Address(const char* name);

    void* handle;
    std::string error;
};

}  // namespace engine
