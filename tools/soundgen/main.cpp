// soundgen OUTPUT_DIR NAME...: synthesises the named game sounds into OUTPUT_DIR/NAME.wav.
#include <filesystem>
#include <iostream>
#include <string>

#include "SoundBook.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: soundgen OUTPUT_DIR NAME...\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error is not read here: if the folder is missing, opening a file in it fails and Write
    // returns false.
    std::filesystem::create_directories(folder, error);
    const soundgen::SoundBook book;
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        // Names are handled in order, so when the third is unknown the first two files are already
        // written and stay, while later names are not tried.
        if (!book.Has(name)) {
            std::cerr << "soundgen: no sound named '" << name << "'\n";
            return 1;
        }
        const std::filesystem::path path = folder / (name + ".wav");
        if (!soundgen::WavWriter::Write(path, book.Render(name))) {
            std::cerr << "soundgen: cannot write " << path.string() << "\n";
            return 1;
        }
    }
    return 0;
}
