/*
 * Reads commands line by line, looks each up in a table of handlers and writes one JSON answer for
 * each line. Run takes lines from ReadLine and hands them to Answer, which parses the text and
 * passes the result to Execute, which calls the handler. A handler's failure travels as an
 * exception up to Answer and becomes an error answer there, so a bad command does not end the
 * loop. The static field readers report bad arguments the same way.
 */
#include "app/Driver.h"

#include <cmath>
#include <cstdint>

#include "app/AdsCommand.h"
#include "app/DriverCommands.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/headless/HeadlessBackend.h"

namespace app {

namespace {

using nlohmann::json;

// Called from the constructor's initializer list, so an unsuitable engine is refused before log
// capture begins and there is no capture left to end.
engine::HeadlessBackend& HeadlessOf(engine::Engine& engine) {
    auto* headless = engine.BackendAs<engine::HeadlessBackend>();
    if (!headless) throw std::invalid_argument("the driver needs the headless backend");
    return *headless;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // A non-blank character is known to exist here, so the second search cannot fail. For "  ab "
    // the first is at 2 and the last at 3, which gives 3 - 2 + 1 = 2 characters.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Outside text quoted back in an error stays short.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 64;
    return "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
}

json ErrorAnswer(const std::string& message) {
    return {{"ok", false}, {"error", message}};
}

const json& Field(const json& command, const char* name) {
    const auto found = command.find(name);
    if (found == command.end()) throw Driver::Error(std::string("\"") + name + "\" is missing");
    return *found;
}

}  // namespace

Driver::Driver(engine::Engine& driven, std::istream& input, std::ostream& output)
    : engine(driven), backend(HeadlessOf(driven)), in(input), out(output) {
    engine::Debug::BeginCapture();
    DriverCommands::AddTo(*this);
    AdsCommand::AddTo(*this);
}

Driver::~Driver() {
    engine::Debug::EndCapture();
}

void Driver::AddCommand(std::string name, Handler handler) {
    commands.insert_or_assign(std::move(name), std::move(handler));
}

bool Driver::Finished() const {
    return finished || engine.QuitRequested();
}

void Driver::Step(int frames) {
    engine.RunFrames(frames);
}

int Driver::Run() {
    std::string line;
    for (LineRead read = ReadLine(line); read != LineRead::End; read = ReadLine(line)) {
        const json answer = read == LineRead::TooLong
                                ? ErrorAnswer("line longer than " + std::to_string(kMaxLineBytes) + " bytes")
                                : Answer(line);
        // Texts from the game (log lines, labels) may hold broken UTF-8; they are mended, not refused.
        out << answer.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        // A caller that waits for this answer before sending its next command would hang if the
        // text stayed in the stream's buffer.
        out.flush();
        // Tested after the answer is written, so the command that ends the run still gets its
        // reply.
        if (Finished()) break;
    }
    engine.NotifyQuit();
    return 0;
}

// A line longer than the limit is read to its end and dropped, so the next line starts clean.
Driver::LineRead Driver::ReadLine(std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    using Traits = std::char_traits<char>;
    bool any = false;
    bool tooLong = false;
    for (Traits::int_type c = buffer->sbumpc(); !Traits::eq_int_type(c, Traits::eof());
         c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') return tooLong ? LineRead::TooLong : LineRead::Line;
        // Exactly kMaxLineBytes bytes, the newline not counted, still make a valid line; one more
        // byte sets tooLong, and from there the text stops growing.
        if (line.size() < kMaxLineBytes)
            line.push_back(Traits::to_char_type(c));
        else
            tooLong = true;
    }
    // Input that ends in a newline gives no extra empty line: "a\n" reads as one Line and then
    // End.
    if (!any) return LineRead::End;
    return tooLong ? LineRead::TooLong : LineRead::Line;  // a last line without its newline
}

json Driver::Answer(std::string_view line) {
    // Answer is public and can be called without ReadLine, so the limit is checked here too.
    if (line.size() > kMaxLineBytes)
        return ErrorAnswer("line longer than " + std::to_string(kMaxLineBytes) + " bytes");
    const std::string_view text = Trimmed(line);
    if (text.empty())
        return ErrorAnswer("empty line: expected a JSON object such as {\"cmd\":\"step\",\"frames\":1}");
    json command;
    try {
        command = json::parse(text);
    } catch (const json::exception& e) {  // syntax errors, and numbers beyond a double
        return ErrorAnswer(std::string("invalid JSON: ") + e.what());
    }
    try {
        return Execute(command);
    } catch (const std::exception& e) {
        return ErrorAnswer(e.what());
    }
}

json Driver::Execute(const json& command) {
    if (!command.is_object()) throw Error("a command is a JSON object with \"cmd\"");
    const std::string name = StringField(command, "cmd", 64);
    const auto found = commands.find(name);
    if (found == commands.end()) throw Error("unknown command " + Quoted(name));
    json answer = found->second(command);
    // A handler with nothing to report may return a null value; it becomes an empty object so that
    // "ok" can be added. "ok" is set last and replaces a field of that name from the handler.
    if (answer.is_null()) answer = json::object();
    if (!answer.is_object()) throw Error("command " + Quoted(name) + " gave no object");
    answer["ok"] = true;
    return answer;
}

bool Driver::Has(const json& command, const char* name) {
    return command.contains(name);
}

int Driver::IntField(const json& command, const char* name, int min, int max) {
    const json& value = Field(command, name);
    const std::string range = " from " + std::to_string(min) + " to " + std::to_string(max);
    // The JSON type decides, not the value: 2.0 and 1e3 are parsed as floating-point numbers and
    // refused.
    if (!value.is_number_integer())
        throw Error(std::string("\"") + name + "\" must be a whole number" + range);
    // Non-negative numbers arrive unsigned and may lie beyond any signed range.
    const bool fits = !value.is_number_unsigned() || value.get<std::uint64_t>() <= std::uint64_t(INT64_MAX);
    const std::int64_t number = fits ? value.get<std::int64_t>() : 0;
    // The range is compared in 64 bits before the cast; narrowing first would turn 4294967297 into
    // 1 and let it through.
    if (!fits || number < min || number > max)
        throw Error(std::string("\"") + name + "\" must be" + range + ", got " + value.dump());
    return static_cast<int>(number);
}

double Driver::NumberField(const json& command, const char* name, double min, double max) {
    const json& value = Field(command, name);
    if (!value.is_number()) throw Error(std::string("\"") + name + "\" must be a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < min || number > max)
        throw Error(std::string("\"") + name + "\" must be from " + json(min).dump() + " to " +
                    json(max).dump() + ", got " + value.dump());
    return number;
}

std::string Driver::StringField(const json& command, const char* name, std::size_t maxBytes) {
    const json& value = Field(command, name);
    if (!value.is_string()) throw Error(std::string("\"") + name + "\" must be a text");
    const auto& text = value.get_ref<const std::string&>();
    // The limit counts UTF-8 bytes, not characters, so "é" takes two.
    if (text.size() > maxBytes)
        throw Error(std::string("\"") + name + "\" is longer than " + std::to_string(maxBytes) + " bytes");
    return text;
}

bool Driver::BoolField(const json& command, const char* name) {
    const json& value = Field(command, name);
    if (!value.is_boolean()) throw Error(std::string("\"") + name + "\" must be true or false");
    return value.get<bool>();
}

}  // namespace app
