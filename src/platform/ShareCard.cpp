#include "platform/ShareCard.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace platform {

namespace {

// RFC 3986: everything but the unreserved characters is written as %XX.
std::string PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        const bool plain = std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Labels break at newlines only: the card breaks long lines between words for its own display.
std::string Wrapped(const std::string& text, std::size_t width) {
    std::string out;
    std::istringstream paragraphs(text);
    std::string paragraph;
    for (bool first = true; std::getline(paragraphs, paragraph); first = false) {
        if (!first) out += '\n';
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            if (!line.empty() && line.size() + 1 + word.size() > width) {
                out += line + '\n';
                line.clear();
            }
            for (; word.size() > width; word.erase(0, width)) out += word.substr(0, width) + '\n';  // a long link
            line += (line.empty() ? "" : " ") + word;
        }
        out += line;
    }
    return out;
}

// What the text adds to the subject, as the card shows it: a text that repeats the subject shows
// only the rest, and links without their scheme, as share previews do.
std::string Addition(const std::string& text, const std::string& subject) {
    std::string rest = text;
    if (!subject.empty() && text.starts_with(subject)) {
        const std::size_t from = text.find_first_not_of(" \n", subject.size());
        rest = from == std::string::npos ? std::string() : text.substr(from);
    }
    for (const char* scheme : {"https://", "http://"})
        for (std::size_t at = rest.find(scheme); at != std::string::npos; at = rest.find(scheme, at))
            rest.erase(at, std::string_view(scheme).size());
    return rest;
}

constexpr std::size_t kSubjectColumns = 40;
constexpr std::size_t kMessageColumns = 64;

}  // namespace

ShareCard::ShareCard() {
    BindMethod("CopyMessage", [this] { CopyMessage(); });
    BindMethod("OpenFolder", [this] { OpenFolder(); });
    BindMethod("WriteEmail", [this] { WriteEmail(); });
    BindMethod("Cancel", [this] { Cancel(); });
}

void ShareCard::Awake() { ShareSheet::Register(this); }

// Destroyed with its scene: no focus notice goes out in the middle of the teardown.
void ShareCard::OnDestroy() {
    ShareSheet::Unregister(this);
    if (!open) return;
    open = false;
    if (engine::Engine::HasCurrent()) engine::Input::SetBlocked(this, false);
    Completion done = std::move(completion);
    if (done) done(ShareResult::Unknown, "");
}

void ShareCard::Share(const ShareRequest& wanted, Completion done) {
    std::string error;
    auto shown = engine::Texture2D::LoadPNG(wanted.file, &error);
    if (!shown) throw std::runtime_error("the share card cannot show the picture: " + error);
    if (open) Answer(ShareResult::Unknown, "");  // a new share replaces one left open
    request = wanted;
    completion = std::move(done);
    FitPicture(*shown);
    if (picture) picture->texture = std::make_shared<const engine::Texture2D>(std::move(*shown));
    if (subjectText) subjectText->text = Wrapped(request.subject, kSubjectColumns);
    if (messageText) messageText->text = Wrapped(Addition(request.text, request.subject), kMessageColumns);
    SetOpen(true);
}

// Every screen shape shows whole and unstretched, as large as the card allows.
void ShareCard::FitPicture(const engine::Texture2D& shown) {
    if (!pictureFrame || shown.Width() <= 0 || shown.Height() <= 0) return;
    const float aspect = static_cast<float>(shown.Width()) / static_cast<float>(shown.Height());
    const bool wider = aspect > pictureBox.x / pictureBox.y;
    const glm::vec2 byWidth(pictureBox.x, pictureBox.x / aspect);
    const glm::vec2 byHeight(pictureBox.y * aspect, pictureBox.y);
    pictureFrame->SetSizeDelta(wider ? byWidth : byHeight);
}

void ShareCard::CopyMessage() {
    if (!open) return;
    engine::Application::SetClipboardText(request.text);
    Show(copiedNotice);
    Answer(ShareResult::Shared, "Clipboard");
}

void ShareCard::OpenFolder() {
    if (!open) return;
    if (engine::Application::OpenFolder(request.file.parent_path()))
        Answer(ShareResult::Unknown, "");
    else
        Show(noFolderNotice);
}

void ShareCard::WriteEmail() {
    if (!open) return;
    if (engine::Application::OpenUrl(MailtoLink(request.subject, request.text)))
        Answer(ShareResult::Shared, "E-mail");
    else
        Show(noEmailNotice);
}

void ShareCard::Cancel() {
    if (open) Answer(ShareResult::NotShared, "");
}

void ShareCard::Update() {
    if (open && engine::Input::GetBackKeyDownUnblocked()) Cancel();
}

// RFC 6068: line breaks in the body are written as CR LF.
std::string ShareCard::MailtoLink(const std::string& subject, const std::string& body) {
    std::string lines;
    for (const char c : body) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return "mailto:?subject=" + PercentEncoded(subject) + "&body=" + PercentEncoded(lines);
}

void ShareCard::Answer(ShareResult result, const std::string& target) {
    SetOpen(false);
    Completion done = std::move(completion);
    completion = nullptr;
    if (done) done(result, target);
}

// The card's notices share one place: the newest replaces the one still showing.
void ShareCard::Show(engine::GameObject* notice) {
    for (engine::GameObject* other : {copiedNotice, noEmailNotice, noFolderNotice})
        if (other && other != notice) other->SetActive(false);
    if (notice) notice->SetActive(true);
}

// Like a system sheet, the open card holds the focus and the input that the game would read.
void ShareCard::SetOpen(bool isOpen) {
    if (open == isOpen) return;
    open = isOpen;
    if (animator && gameObject->ActiveInHierarchy()) animator->SetTrigger(isOpen ? "Open" : "Close");
    if (!engine::Engine::HasCurrent()) return;
    engine::Input::SetBlocked(this, isOpen);
    engine::Engine::Current().NotifyFocus(!isOpen);
}

}  // namespace platform
