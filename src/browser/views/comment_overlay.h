// The comment overlay of a view: while the project shows comments, every object of the form
// down to the child level shows the text of the chosen property in a small framed box at its
// top-left corner, in the theme's text, form and chart-line colours. Not here: when a view
// draws it (view_paint.cpp) or the boxes themselves (CNPObject::DrawPropertyValues).
#pragma once

#include <cstdint>
#include <string_view>

class CNPForm;

namespace platform {
class DeviceContext;
}  // namespace platform

namespace browser {

class ProjectBase;

// The overlay of the project's comment settings over the form drawn in the context; nothing
// without a project, while comments are not shown, or for a null form. The context's pen,
// brush, font, colours and modes are as before afterwards.
void DrawCommentOverlay(platform::DeviceContext& dc, CNPForm* form, const ProjectBase* project);

// The same with the settings given: the objects down to level (-1: all) show the texts of the
// named properties (names split at ",").
void DrawCommentOverlay(platform::DeviceContext& dc, CNPForm* form, int32_t level, std::u16string_view property);

}  // namespace browser
