#pragma once

namespace netrel::ui {

// Names the free fonts that stand in for the window's fonts where these are not installed:
// Liberation Serif has the metrics of Times New Roman, Liberation Sans those of the sans-serif
// fonts. Without them the banner's text would be set in a much wider face and cut off.
void InstallFontSubstitutes();

}  // namespace netrel::ui
