#pragma once
// The props vocabulary drawn: the things the story's words name (melon bread, a sock, a bone, fireworks, a
// sand castle and its wave, snowballs, a kite, the parents' star ship ...), each at character-art
// resolution (a character is 32 art pixels tall) so it stands beside the cast at the same scale.

#include <string>

#include "art.h"

namespace comic {

/// The prop's picture at art resolution, its foot at the bottom centre. Throws ScriptError for an unknown
/// name (the table reader has refused those already).
art::Canvas propPicture(const std::string& name);

}  // namespace comic
