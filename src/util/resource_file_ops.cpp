// The table of built-in icon and sound files and their extraction into the resource folder.
// The table is read and its flags set without a lock: only the user-interface thread extracts.
#include "util/resource_file_ops.h"

#include <iterator>
#include <string>

#include "resources/embedded_resources.h"
#include "util/global.h"

namespace util {

namespace {

// In the order the main frame adds them; the icon numbers follow this order.
constexpr const char16_t* kResourceFileNames[] = {
    u"alarmhistory_24.png",
    u"alarmsummary_24.png",
    u"arrow_left_32.png",
    u"arrow_left2_32.png",
    u"arrow_right_32.png",
    u"arrow_right2_32.png",
    u"arrow_update_32.png",
    u"arrow_zoomin_32.png",
    u"arrow_zoomout_32.png",
    u"arrow_zoomout2_32.png",
    u"check_32.png",
    u"demand_24.png",
    u"demandhistory_24.png",
    u"demandsummary_24.png",
    u"display_24.png",
    u"ems_24.png",
    u"eventhistory_24.png",
    u"eventrealtime_24.png",
    u"menu_32.png",
    u"scatterplot_24.png",
    u"setting_24.png",
    u"setting_32.png",
    u"sound_24.png",
    u"sound_32.png",
    u"sound_play_24.png",
    u"sound_play_32.png",
    u"sound_stop_24.png",
    u"sound_stop_32.png",
    u"summary_24.png",
    u"trend_24.png",
    u"visualtheme_24.png",
    u"alarm1.wav",
    u"alarm2.wav",
    u"alarm3.wav",
    u"alarmhistory_32.png",
    u"alarmsummary_32.png",
    u"demand_32.png",
    u"demandhistory_32.png",
    u"demandsummary_32.png",
    u"ems_32.png",
    u"eventrealtime_32.png",
    u"eventhistory_32.png",
    u"scatterplot_32.png",
    u"summary_32.png",
    u"trend_32.png",
    u"visualtheme_32.png",
    u"display_32.png",
    u"comparetrend_24.png",
    u"comparetrend_32.png",
    u"annunciator_24.png",
    u"annunciator_32.png",
    u"disp_details_24.png",
    u"disp_popup_24.png",
    u"disp_split4_24.png",
    u"faceplate_24.png",
    u"faceplate_32.png",
    u"print_24.png",
    u"recoverelec_24.png",
    u"recoverelec_32.png",
    u"recoverfire_24.png",
    u"recoverfire_32.png",
    u"scheduler_24.png",
    u"scheduler_32.png",
    u"taglist_24.png",
    u"taglist_32.png",
    u"zoom_map_24.png",
    u"zoom_reset_24.png",
    u"zoom_select_24.png",
    u"world_24.png",
    u"world_32.png",
    u"prohibition_24.png",
    u"prohibition_32.png",
    u"accumulatorbar_24.png",
    u"accumulatorbar_32.png",
    u"lighting_24.png",
    u"lighting_32.png",
    u"heatsource_24.png",
    u"heatsource_32.png",
    u"airconditioning_24.png",
    u"airconditioning_32.png",
    u"hygiene_24.png",
    u"hygiene_32.png",
    u"crimeprevention_24.png",
    u"crimeprevention_32.png",
    u"disasterprevention_24.png",
    u"disasterprevention_32.png",
    u"electricity_24.png",
    u"electricity_32.png",
    u"fire_24.png",
    u"fire_32.png",
    u"question_24.png",
    u"question_32.png",
    u"user_24.png",
    u"user_32.png",
    u"camera_24.png",
    u"camera_32.png",
    u"close_24.png",
    u"close_32.png",
    u"search_24.png",
    u"search_32.png",
    u"cross_24.png",
    u"cross_32.png",
    u"barchart_24.png",
    u"barchart_32.png",
    u"multichart_24.png",
    u"multichart_32.png",
    u"rangebarchart_24.png",
    u"rangebarchart_32.png",
    u"stackedchart_24.png",
    u"stackedchart_32.png",
    u"openform_24.png",
    u"openform_32.png",
    u"notification_on_24.png",
    u"notification_on_32.png",
    u"notification_off_24.png",
    u"notification_off_32.png",
    u"power_24.png",
    u"power_32.png",
    u"fliphorizontal_24.png",
    u"fliphorizontal_32.png",
    u"clock_24.png",
    u"clock_32.png",
    u"font_24.png",
    u"font_32.png",
    u"grouplist_24.png",
    u"grouplist_36.png",
    u"setting2_24.png",
    u"setting2_32.png",
    u"setting3_24.png",
    u"setting3_32.png",
    u"sort_24.png",
    u"sort_36.png",
    u"sort_time_24.png",
    u"sort_time_32.png",
    u"stickynote_add_24.png",
    u"stickynote_add_32.png",
    u"stickynote_hide_24.png",
    u"stickynote_hide_32.png",
    u"stickynote_show_24.png",
    u"stickynote_show_32.png",
    u"garbagecan_24.png",
    u"garbagecan_32.png",
    u"screen_normal_24.png",
    u"screen_normal_32.png",
    u"screen_full_24.png",
    u"screen_full_32.png",
    u"move_24.png",
    u"move_32.png",
};
static_assert(std::size(kResourceFileNames) == 148);

constexpr std::u16string_view kSoundExtension = u"wav";

}  // namespace

std::span<const char16_t* const> GetResourceFileNames() { return kResourceFileNames; }

void FillResourceFileTable(CQGlobal& global) {
    uint32_t iconId = kFirstIconResourceId;
    size_t sound = 0;
    for (const char16_t* name : kResourceFileNames) {
        const platform::String file(name);
        CQGlobal::ResourceFileEntry entry;
        if (file.EndsWith(u".wav")) {
            entry.resourceId = kAlarmSoundResourceIds[sound++];
        } else {
            if (iconId == kAlarmSoundResourceIds[0]) iconId = kAlarmSoundResourceIds[2] + 1;
            entry.resourceId = iconId++;
        }
        global.m_resourceFiles[file] = entry;
    }
}

bool ResourceFileOps::ExtractResourceFile(platform::String& path, const platform::String& name,
                                          const platform::String& folder, int32_t* error) {
    CQGlobal& global = static_cast<CQGlobal&>(*this);
    auto fail = [&]() {
        path.Empty();
        if (error != nullptr) *error = 1;
        return false;
    };

    const platform::String fileName = name.Mid(4);
    auto found = global.m_resourceFiles.find(fileName);
    if (found == global.m_resourceFiles.end()) return fail();
    CQGlobal::ResourceFileEntry& entry = found->second;
    const platform::String target = CQGlobal::CombinePath(folder, fileName);

    if (entry.extracted == 0) {
        const int dot = fileName.ReverseFind(u'.');
        if (dot < 0) return fail();
        const platform::String extension = fileName.Mid(dot + 1);
        std::string_view type;
        if (extension == u"png") {
            type = "PNG";
        } else if (extension.view() == kSoundExtension) {
            type = "WAVE";
        } else {
            return fail();
        }
        const resources::EmbeddedResource* resource = resources::FindResource(type, entry.resourceId);
        if (resource == nullptr) return fail();

        const auto& bytes = resource->data;
        bool written = CQGlobal::WriteWholeFile(target, bytes.data(), bytes.size());
        if (!written) {
            // A file that is there already (in use by another instance, say) will do.
            written = CQGlobal::FileExists(target) || (CQGlobal::CreateDirectoryTree(folder) &&
                                                       CQGlobal::WriteWholeFile(target, bytes.data(), bytes.size()));
        }
        if (!written) return fail();
        entry.extracted = 1;
    }

    path = target;
    if (error != nullptr) *error = 0;
    return true;
}

}  // namespace util
