#include "scenes/ui/NicknameHints.h"

#include "engine/Object.h"
#include "engine/UiText.h"
#include "engine/UiTextField.h"

namespace scenes::ui {
namespace {

void Show(engine::Object& o, bool shown) {
    if (o.activeSelf() != shown) o.SetActive(shown);
}

}  // namespace

void NicknameHints::Update() {
    Show(count->object(), entry->focused);
    if (entry->focused) {
        const std::string says = std::to_string(engine::UiTextField::CountCharacters(entry->text)) +
                                 "/" + std::to_string(entry->maxLength);
        if (count->text != says) count->text = says;
    }
    // A saved name is the entry's text when it is not being edited.
    Show(change->object(), !entry->focused && !request->activeSelf() && !entry->text.empty());
}

}  // namespace scenes::ui
