#pragma once
// The automation driver: one JSON command a line in, one JSON answer a line out
// ({"ok":true,...} or {"ok":false,"error":"..."}), playing the game in the headless backend.
// Commands are a table of name -> handler; the generic ones (DriverCommands) are there from the
// start and each subsystem adds its own with AddCommand.
#include <functional>
#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class HeadlessBackend;
}  // namespace engine

namespace app {

class Driver {
public:
    // A handler gets the whole command object and returns the answer's fields (an object);
    // it throws Driver::Error (or any std::exception) to answer with an error instead.
    using Handler = std::function<nlohmann::json(const nlohmann::json& command)>;
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    static constexpr int kMaxFrames = 100000;  // per command

    // engine must run on the headless backend; both streams must outlive the driver.
    Driver(engine::Engine& engine, std::istream& in, std::ostream& out);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    void AddCommand(std::string name, Handler handler);  // replaces a command of that name
    int Run();  // answers every line until end of input or quit, then sends the quit notices; the exit code
    nlohmann::json Answer(std::string_view line);  // the answer to one line

    engine::Engine& GetEngine() { return engine; }
    engine::HeadlessBackend& Backend() { return backend; }
    void Step(int frames);              // runs frames, fewer if the game quits meanwhile
    void Finish() { finished = true; }  // ends Run after the current answer
    bool Finished() const;              // a quit command, or the game asked to quit

    // Field readers for handlers: each throws Error naming the field when absent or mistyped.
    static bool Has(const nlohmann::json& command, const char* name);
    static int IntField(const nlohmann::json& command, const char* name, int min, int max);
    static double NumberField(const nlohmann::json& command, const char* name, double min, double max);
    static std::string StringField(const nlohmann::json& command, const char* name,
                                   std::size_t maxBytes = 4096);
    static bool BoolField(const nlohmann::json& command, const char* name);

private:
    enum class LineRead { Line, TooLong, End };
    LineRead ReadLine(std::string& line);
    nlohmann::json Execute(const nlohmann::json& command);

    engine::Engine& engine;
    engine::HeadlessBackend& backend;
    std::istream& in;
    std::ostream& out;
    std::map<std::string, Handler, std::less<>> commands;
    bool finished = false;
};

}  // namespace app
