#include "play/FoundWordsList.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "play/GameController.h"
#include "play/MeaningCard.h"
#include "play/WordMeanings.h"
#include "util/Letters.h"
#include "util/Utils.h"

namespace play {

void FoundWordsList::LateUpdate() {
    const GameController* game = GameController::instance();
    if (!game || game->myFoundExtraWordsList.size() == shownCount) return;
    Rebuild(game->myFoundExtraWordsList);
}

// Rows fill from the top, left to right and centred; a row that would overflow starts the next.
void FoundWordsList::Rebuild(const std::vector<std::string>& words) {
    // The old pills leave the list at once, so this frame's layout and clicks see only the new ones.
    std::vector<engine::GameObject*> old;
    for (engine::Transform* child : transform().Children()) old.push_back(child->gameObject);
    for (engine::GameObject* pill : old) {
        pill->transform.SetParent(nullptr, false);
        engine::GameObject::Destroy(pill);
    }
    shownCount = words.size();
    if (emptyText) emptyText->gameObject->SetActive(words.empty());
    std::vector<std::vector<std::pair<std::string, float>>> rows(1);
    float rowWidth = 0;
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
        const float pill = static_cast<float>(MyFunctions::ToLetters(*word).size()) * charWidth + padding;
        if (!rows.back().empty() && rowWidth + gap + pill > width) {
            if (static_cast<int>(rows.size()) == maxRows) break;
            rows.emplace_back();
            rowWidth = 0;
        }
        rowWidth += (rows.back().empty() ? 0 : gap) + pill;
        rows.back().emplace_back(*word, pill);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        float total = -gap;
        for (const auto& [word, pill] : rows[r]) total += pill + gap;
        float x = -total / 2;
        for (const auto& [word, pill] : rows[r]) {
            engine::GameObject* made = MyFunctions::Utils::SpawnObject(wordPill, &transform());
            made->name = word;
            auto* rect = made->GetComponent<engine::RectTransform>();
            rect->SetAnchors({0.5f, 1});  // rows hang from the list's top edge
            const float y = -(pillHeight / 2) - static_cast<float>(r) * (pillHeight + gap);
            rect->SetAnchoredPosition({x + pill / 2, y});
            rect->SetSizeDelta({pill, pillHeight});
            if (auto* label = made->GetComponentInChildren<engine::Text>(true)) {
                label->text = word;
                if (auto* labelRect = label->gameObject->GetComponent<engine::RectTransform>())
                    labelRect->SetSizeDelta(rect->SizeDelta());
            }
            auto* button = made->GetComponent<engine::Button>();
            button->interactable = WordMeanings::Has(word);
            button->operation = "ShowMeaning";
            // A named copy: clang 14 (the fuzzing build) cannot capture a structured binding.
            button->onClick.AddListener(gameObject, [shown = word] {
                if (MeaningCard* card = MeaningCard::instance()) card->Open(shown);
            });
            x += pill + gap;
        }
    }
}

}  // namespace play
