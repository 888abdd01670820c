#ifndef RELUMO_DOMAIN_SKIN_MANIFEST_H
#define RELUMO_DOMAIN_SKIN_MANIFEST_H

#include <vector>

// What every skin must hold: the keys of face.xml that the windows read and
// the pictures of default.zip that they load.
const std::vector<const char*>& SkinFaceKeys();
const std::vector<const char*>& SkinThemePictures();

#endif
