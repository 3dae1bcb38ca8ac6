#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

/// A one-line text field: a click focuses it, and while focused it takes the characters typed each frame
/// (`Input::inputString`), Backspace deleting the last character, Return ending the edit and Escape cancelling it
/// (the text goes back to what it was when the edit began). A press elsewhere ends the edit too. With an event
/// system, focus follows its selection: selecting the field focuses it, deselecting it ends the edit.
///
/// `textComponent` shows the text (as '*' per character for passwords and pins), `placeholder` shows while the
/// text is empty. Characters are counted and deleted as whole UTF-8 code points.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    /// Which characters the field takes.
    enum class ContentType {
        Standard,       ///< Any printable character.
        IntegerNumber,  ///< Digits, with a minus sign first.
        DecimalNumber,  ///< Digits, one decimal point, a minus sign first.
        Alphanumeric,   ///< ASCII letters and digits.
        EmailAddress,   ///< ASCII letters, digits, one '@' and the address punctuation.
        Password,       ///< Any printable character, shown masked.
        Pin,            ///< Digits, shown masked.
    };

    Ref<Text> textComponent;   ///< Shows the text; none: nothing shown.
    Ref<Graphic> placeholder;  ///< Enabled while the text is empty.
    int characterLimit = 0;    ///< Most characters taken (code points); 0: no limit.
    ContentType contentType = ContentType::Standard;
    char asteriskChar = '*';              ///< Shown per character of a password or pin.
    UiEvent<std::string> onValueChanged;  ///< Raised with the text after every change by typing or `SetText`.
    UiEvent<std::string> onEndEdit;       ///< Raised with the text when an edit ends (Return, Escape, focus lost).

    /// Return the text.
    [[nodiscard]] const std::string& text() const { return value; }
    /// Replace the text (cut to the limit and filtered by the content type) and raise `onValueChanged` on a change.
    void SetText(std::string text) { Assign(std::move(text), true); }
    /// As `SetText`, raising nothing.
    void SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }
    /// Return whether the field takes typing now.
    [[nodiscard]] bool isFocused() const { return focused; }
    /// Focus the field (when active, enabled and interactable); typing goes to it from this frame on.
    void ActivateInputField();
    /// End the edit: unfocus and raise `onEndEdit`; nothing when not focused.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    /// Focus the field.
    void OnSelect() override;
    /// End the edit.
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Assign(std::string text, bool notify);
    // Append one code point if the content type and the limit allow it; return whether it was taken.
    bool Append(std::string_view codePoint);
    void Backspace();
    [[nodiscard]] bool Accepts(char32_t character) const;
    void UpdateLabel();

    std::string value;
    std::string originalText;  // when the edit began, for Escape
    bool focused = false;
    int focusedFrame = -1;     // the frame focus came, so that frame's click does not count as a click elsewhere
    bool deselecting = false;  // inside OnDeselect: the event system is already clearing the selection
};

}  // namespace Engine
