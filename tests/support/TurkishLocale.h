#pragma once
// Switches the process to the Turkish locale, whose capital of i is the dotted İ (two bytes in
// UTF-8), for the life of the guard; the environment and the locales come back afterwards.
#include <clocale>
#include <cstdlib>
#include <locale>
#include <optional>
#include <string>

class TurkishLocale {
public:
    TurkishLocale() {
        if (const char* all = std::getenv("LC_ALL")) savedEnvironment = all;
        ::setenv("LC_ALL", kName, 1);
        available = std::setlocale(LC_ALL, kName) != nullptr;
        if (available) savedGlobal = std::locale::global(std::locale(kName));
    }
    ~TurkishLocale() {
        if (savedGlobal) std::locale::global(*savedGlobal);
        std::setlocale(LC_ALL, "C");
        if (savedEnvironment)
            ::setenv("LC_ALL", savedEnvironment->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
    }
    TurkishLocale(const TurkishLocale&) = delete;
    TurkishLocale& operator=(const TurkishLocale&) = delete;

    bool Available() const { return available; }  // false: the machine has no tr_TR.UTF-8 locale

private:
    static constexpr const char* kName = "tr_TR.UTF-8";
    bool available = false;
    std::optional<std::string> savedEnvironment;
    std::optional<std::locale> savedGlobal;
};
