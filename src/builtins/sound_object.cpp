// CNPSound: its tables, its four properties, the three script methods and the repeat cycle that
// the heartbeat drives. The player is polled for the end of a play on each heartbeat, since the
// platform has no way to hand a call to the UI thread. Not here: the player (platform/).
#include "builtins/sound_object.h"

#include <utility>

#include "base/ref_count.h"
#include "core/object_class_registrations.h"
#include "objects/draw_helpers.h"
#include "objects/event_table.h"
#include "objects/property_types.h"
#include "objects/script_method_table.h"
#include "objects/view_connection_point.h"
#include "platform/audio_player.h"
#include "platform/clock.h"
#include "platform/path_mapper.h"
#include "util/global.h"

namespace {

using namespace objects::method_shape;

using namespace objects::PropType;

constexpr std::array<CNObject::PROPERTYINFO, 4> kSoundRows{{
    {u"Text", u"Text", kString, nullptr, 1, 1, 0},
    {u"Sound", u"File", kFilePath, u"Wave File,Wave Files (*.wav)|*.wav|All Files (*.*)|*.*||", 1, 1, 0},
    {u"Sound", u"RepeatCount", kInteger, nullptr, 1, 1, 0},
    {u"Sound", u"RepeatWaitTime", kInteger, nullptr, 1, 1, 0},
}};

enum SoundName { kFileName, kRepeatCountName, kRepeatWaitTimeName, kTextName };
constexpr auto kSoundNames = objects::MakeNameIndex<SoundName>({{kFileName, u"File"},
                                                                {kRepeatCountName, u"RepeatCount"},
                                                                {kRepeatWaitTimeName, u"RepeatWaitTime"},
                                                                {kTextName, u"Text"}});

enum SoundMethod { kPlayMethod, kStopMethod, kIsPlayMethod };
constexpr auto kSoundMethods = objects::MakeMethodTable<SoundMethod>({
    {kPlayMethod, u"Play", 0, kAny},
    {kStopMethod, u"Stop", 0, kAny},
    {kIsPlayMethod, u"IsPlay", 0, kAny},
});

// The values answered in default mode.
struct SoundDefaults {
    std::u16string_view file;
    int32_t repeatCount = 1;
    int32_t repeatWaitTime = 1000;
    std::u16string_view text = u"Sound";
};
constexpr SoundDefaults kDefaults{};

constexpr std::u16string_view kPlayFinished = u"OnPlayFinished";

uint32_t Now() { return platform::GetClock().TickCount(); }

}  // namespace

const std::array<CNObject::PROPERTYINFO, CNPSound::kPropertyCount> CNPSound::kPropertyTable =
    objects::MakeClassPropertyTable(kSoundRows);

namespace builtins {

bool BindSoundObjectClass() { return core::BindObjectClass(u"Sound", core::MakeStandardFactory<CNPSound>); }

}  // namespace builtins

CNPSound::CNPSound() : CNPSound([] { return platform::CreateAudioPlayer(); }) {}

CNPSound::CNPSound(PlayerMaker maker) : m_makePlayer(std::move(maker)) {}

CNPSound::~CNPSound() {
    // The event belongs to the terminate step; an object going away unterminated stops quietly.
    m_playState = PlayState::Idle;
    m_player.reset();
}

platform::String CNPSound::GetClassName() { return platform::String(u"Sound"); }

bool CNPSound::IsVisual() { return false; }

void CNPSound::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc) DrawObjectNameBox(*dc, viewRect, zoomX, zoomY, m_text.view(), true, 0.5);
}

int32_t CNPSound::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPSound::GetPropertyTable() { return kPropertyTable.data(); }

const CNObject::EVENTINFO* CNPSound::GetEventTable() {
    static constexpr EVENTINFO kOwn[] = {{u"Control", kPlayFinished.data(), nullptr}};
    static const auto table = objects::JoinEventTable<kEventCount>(CNPControl::GetEventTable(), kOwn);
    return table.data();
}

int32_t CNPSound::GetEventCount() { return kEventCount; }

bool CNPSound::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    switch (kSoundNames.Find(name)) {
        case kFileName:
            value.SetString(current ? m_file.view() : kDefaults.file);
            return true;
        case kTextName:
            value.SetString(current ? m_text.view() : kDefaults.text);
            return true;
        case kRepeatCountName:
            value.SetNumber(current ? m_repeatCount : kDefaults.repeatCount);
            return true;
        case kRepeatWaitTimeName:
            value.SetNumber(current ? m_repeatWaitTime : kDefaults.repeatWaitTime);
            return true;
        default:
            return false;
    }
}

bool CNPSound::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) return true;
    switch (kSoundNames.Find(name)) {
        case kFileName: {
            platform::String file = value.GetText(0);
            if (file.view() != m_file.view()) {
                m_file = std::move(file);
                m_fileChanged = true;
            }
            return true;
        }
        case kTextName:
            m_text = value.GetText(0);
            return true;
        case kRepeatCountName:
            m_repeatCount = CQGlobal::DoubleToLong(value.GetNumber(0));
            return true;
        case kRepeatWaitTimeName:
            m_repeatWaitTime = CQGlobal::DoubleToLong(value.GetNumber(0));
            return true;
        default:
            return false;
    }
}

void CNPSound::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kSoundMethods.AddTo(methods);
}

bool CNPSound::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    switch (kSoundMethods.Find(method)) {
        case kPlayMethod:
            // The engine hands the result in holding true.
            if (!Play()) result.SetBool(0);
            return true;
        case kStopMethod:
            Stop();
            return true;
        case kIsPlayMethod:
            result.SetBool(IsPlay() ? 1 : 0);
            return true;
        default:
            return CNPControl::CallMethod(method, arguments, result);
    }
}

void CNPSound::OnAttach(platform::Window* window) { m_parentWindow = window; }

std::string CNPSound::ResolveFilePath() {
    CNPViewConnectionPoint* view = GetView();
    if (view == nullptr) return {};
    const platform::String path = view->ResolveFilePath(m_file.view(), 0);
    if (path.IsEmpty()) return {};
    platform::MappedPath mapped = platform::GetPathMapper().ResolveForReading(path);
    return mapped.IsOk() ? std::move(mapped.path) : std::string();
}

bool CNPSound::Play() {
    if (m_playState != PlayState::Idle) return false;
    if (GetView() == nullptr || m_parentWindow == nullptr) return false;
    if (!m_player && m_makePlayer) m_player = m_makePlayer();
    if (!m_player) return false;
    if (m_fileChanged) {
        // The flag stays set on failure, so the next Play tries the file again.
        if (!m_player->Open(ResolveFilePath())) return false;
        m_fileChanged = false;
    }
    m_playsLeft = m_repeatCount >= 0 ? m_repeatCount : -1;
    if (m_playsLeft != 0) m_playState = PlayState::ReadyToPlay;
    return true;
}

void CNPSound::Stop() {
    if (m_playState == PlayState::Idle) return;
    base::ScopedRef keep(this);
    m_playState = PlayState::Idle;
    if (m_player) m_player->Stop();
    CallEvent(kPlayFinished, {});
}

void CNPSound::OnTerminateHook() { Stop(); }

void CNPSound::FinishOnePlay() {
    if (m_playsLeft == -1) {
        m_playState = PlayState::BetweenPlays;
    } else {
        if (m_playsLeft > 0) --m_playsLeft;
        if (m_playsLeft < 1) {
            m_playState = PlayState::Idle;
            CallEvent(kPlayFinished, {});
        } else {
            m_playState = PlayState::BetweenPlays;
        }
    }
    // A handler may have started a new cycle; only a cycle still between plays goes on here.
    if (m_playState != PlayState::BetweenPlays) return;
    if (m_repeatWaitTime > 0) {
        m_pauseLeft = m_repeatWaitTime;
        m_lastTime = Now();
        m_playState = PlayState::Pausing;
    } else {
        m_playState = PlayState::ReadyToPlay;
    }
}

void CNPSound::OnHeartBeat() {
    // A handler of "OnPlayFinished" may remove and release the object.
    base::ScopedRef keep(this);
    if (m_playState == PlayState::Playing && m_player && m_player->TakePlayEnded()) {
        m_playState = PlayState::PlayFinished;
    }
    switch (m_playState) {
        case PlayState::Pausing: {
            const uint32_t now = Now();
            // Unsigned differences survive the wrap of the counter; a gap longer than the pause
            // ends it even when it is longer than 2^31 ms.
            const uint32_t elapsed = now - m_lastTime;
            if (elapsed >= static_cast<uint32_t>(m_pauseLeft)) {
                m_playState = PlayState::ReadyToPlay;
            } else {
                m_pauseLeft -= static_cast<int32_t>(elapsed);
                m_lastTime = now;
            }
            break;
        }
        case PlayState::ReadyToPlay:
            // A play that cannot start counts as played, so the cycle never hangs in Playing.
            m_playState = m_player && m_player->Play() ? PlayState::Playing : PlayState::PlayFinished;
            break;
        case PlayState::PlayFinished:
            FinishOnePlay();
            break;
        case PlayState::Idle:
        case PlayState::BetweenPlays:
        case PlayState::Playing:
            break;
    }
    CNPControl::OnHeartBeat();
}
