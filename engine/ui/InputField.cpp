/*
 * Edits a string from typed characters while the field has focus, and shows it in a label.
 * Selection or a left click gives focus; from then on `Update` filters each frame's input through
 * `Accepts`, changes the value, refreshes the label and then raises `onValueChanged`. Losing focus
 * by any route ends in `DeactivateInputField`, which raises `onEndEdit`. Focus and the event
 * system's selection are kept in step, and since each can trigger the other, `focused` and
 * `deselecting` stop the calls from going round. The value is UTF-8, edited by whole code points.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/runtime/Utf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

constexpr std::string_view kEmailPunctuation = "!#$%&'*+-/=?^_`{|}~";

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Split off the first code point of `rest`; set `character` to it. An ill-formed sequence yields U+FFFD, which no
// content type accepts, so broken input is dropped rather than stored.
std::string_view NextCodePoint(std::string_view& rest, char32_t& character)
{
    std::size_t length = 0;
    character = Utf::DecodeUtf8(rest, length);
    const std::string_view point = rest.substr(0, length);
    rest.remove_prefix(length);
    return point;
}

// Each code point has exactly one byte that is not a continuation, so a two-byte "é" counts once.
int CountCodePoints(std::string_view text)
{
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

bool IsDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// The answer depends on the value so far, so characters must be tested and appended one at a time:
// as a decimal number, "1.2.3" becomes "1.23".
bool InputField::Accepts(char32_t c) const
{
    if (c == 0xFFFD || c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && value.empty());
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && value.empty()) || (c == '.' && value.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::EmailAddress:
            if (IsDigit(c) || IsAsciiLetter(c)) return true;
            if (c == '@') return value.find('@') == std::string::npos;
            if (c == '.') return !value.empty() && value.back() != '.';
            // The range check must come before the cast: U+0121 cut to one byte would pass as '!'.
            return c < 0x80 && kEmailPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
    }
    return false;
}

// The limit counts code points, not bytes, and zero or less means no limit. False tells the caller
// that nothing was added.
bool InputField::Append(std::string_view codePoint)
{
    if (characterLimit > 0 && CountCodePoints(value) >= characterLimit) return false;
    value += codePoint;
    return true;
}

void InputField::Backspace()
{
    if (value.empty()) return;
    std::size_t cut = value.size() - 1;
    // Steps back to the lead byte so that no partial sequence stays: in "aé" the cut moves from
    // byte 2 to byte 1, leaving "a".
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(value[cut])))
        --cut;
    value.erase(cut);
}

void InputField::Assign(std::string text, bool notify)
{
    // The old text is set aside and the value rebuilt from empty, because `Accepts` and `Append`
    // judge each character against what is already stored.
    const std::string before = std::move(value);
    value.clear();
    std::string_view rest = text;
    while (!rest.empty()) {
        char32_t character = 0;
        const std::string_view point = NextCodePoint(rest, character);
        if (Accepts(character)) Append(point);
    }
    UpdateLabel();
    // Compares the filtered result, so text whose characters are all refused raises no event on an
    // empty field.
    if (notify && value != before) onValueChanged.Invoke(value);
}

void InputField::ActivateInputField()
{
    if (focused || !isActiveAndEnabled() || !IsInteractable()) return;
    // Set before the selection changes below: that can call `OnSelect`, which comes back here and
    // must return at once.
    focused = true;
    originalText = value;
    focusedFrame = static_cast<int>(Time::frameCount());
    SetSelected(true);
    if (EventSystem* events = EventSystem::current();
        events != nullptr && !deselecting && events->currentSelectedGameObject() != &gameObject()) {
        events->SetSelectedGameObject(&gameObject());
    }
}

void InputField::DeactivateInputField()
{
    if (!focused) return;
    // Cleared first, so that an `OnDeselect` caused by clearing the selection returns early and
    // `onEndEdit` is raised once.
    focused = false;
    SetSelected(false);
    if (EventSystem* events = EventSystem::current();
        events != nullptr && !deselecting && events->currentSelectedGameObject() == &gameObject()) {
        events->SetSelectedGameObject(nullptr);
    }
    onEndEdit.Invoke(value);
}

void InputField::OnSelect()
{
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect()
{
    // While this is set, the selection is already changing, and `DeactivateInputField` must not
    // clear it again.
    deselecting = true;
    Selectable::OnDeselect();
    DeactivateInputField();
    deselecting = false;
}

void InputField::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable()
{
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update()
{
    Selectable::Update();
    if (!focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // A press in the very frame that gave focus is ignored; later ones outside the rectangle end
    // the edit.
    if (Input::GetMouseButtonDown(0) && static_cast<int>(Time::frameCount()) != focusedFrame) {
        const Canvas* owner = GetComponentInParent<Canvas>();
        const Vector3 mouse = Input::mousePosition();
        if (!RectTransform::Require(gameObject())
                 .ContainsScreenPoint({mouse.x, mouse.y}, owner != nullptr ? owner->eventCamera() : nullptr)) {
            DeactivateInputField();
            return;
        }
    }
    // The text from when focus began is put back before the edit ends, so `onEndEdit` receives the
    // restored value.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        const std::string restored = originalText;
        Assign(restored, true);
        DeactivateInputField();
        return;
    }
    const std::string typed = Input::inputString();
    if (typed.empty()) return;
    bool changed = false;
    std::string_view rest = typed;
    while (!rest.empty()) {
        char32_t character = 0;
        const std::string_view point = NextCodePoint(rest, character);
        if (character == '\b') {
            const std::size_t before = value.size();
            Backspace();
            changed = changed || value.size() != before;
        } else if (character == '\n' || character == '\r') {
            // Changes made earlier in this frame are reported before the edit ends. Whatever
            // follows the line break is dropped: "ab\ncd" adds only "ab".
            if (changed) {
                UpdateLabel();
                onValueChanged.Invoke(value);
            }
            DeactivateInputField();
            return;
        } else if (Accepts(character)) {
            // `Append` stands on the left so that it runs even when `changed` is already true; the
            // other way round, only the first character would be added.
            changed = Append(point) || changed;
        }
    }
    if (!changed) return;
    UpdateLabel();
    // Several characters typed in one frame raise a single event with the final value.
    onValueChanged.Invoke(value);
}

void InputField::UpdateLabel()
{
    if (Text* label = textComponent.Get()) {
        const bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
        // One mask character per code point, so the label's length matches what was typed rather
        // than its bytes.
        const std::string shown =
            masked ? std::string(static_cast<std::size_t>(CountCodePoints(value)), asteriskChar) : value;
        if (label->text != shown) {
            label->text = shown;
            label->SetDirty();
        }
    }
    if (Graphic* hint = placeholder.Get()) {
        const bool show = value.empty();
        if (hint->enabled != show) hint->enabled = show;
    }
}

}  // namespace Engine
