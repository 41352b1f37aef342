#pragma once

// Qt set up for the windows: the Song face, and Qt's own texts in the
// user's language.

namespace ui {

// Makes the song-style CJK face on this machine answer for 宋体 and SimSun
// where the system has no SimSun of its own (Windows has; Linux and Wine
// have not). Call it once the application object exists.
void MapSongFontFamilies();

// Loads Qt's own translations for the user's locale, so that what Qt shows
// in the windows (an edit's context menu) is in the user's language, from
// the platform's folder of them (platform::ToolkitTranslationsFolder). The windows stay laid out left to
// right, as designed, whatever the language's direction (Qt would take it
// from an Arabic or Persian translation and mirror them). Called once, after
// the application object is made.
void InstallToolkitTranslations();

}  // namespace ui
