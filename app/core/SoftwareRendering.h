#pragma once

#include <QString>

// How the desktop program draws book pages on a machine without a graphics
// processor. There OpenGL is a software rasteriser, and drawing the web
// engine's frames through it costs start-up time for nothing: the web engine
// composites in software, the window shows its frames with Qt Quick's
// raster renderer instead, and the X11 platform loads no OpenGL at all. A machine with a graphics device keeps the
// default, and a renderer the user chose in the environment is left alone.
namespace SoftwareRendering {

// True when devFolder (normally /dev) holds a graphics device: a DRM card
// or render node, or an NVIDIA device.
bool HasGraphicsDevice(const QString& devFolder);

// Sets the environment for software drawing when devFolder holds no
// graphics device and no renderer was chosen; must run before the
// application object is made. True when it set it.
bool ChooseForMachine(const QString& devFolder = QStringLiteral("/dev"));

} // namespace SoftwareRendering
