#pragma once
// The hero picture widgets of the hero screens as the catalogue uses them:
// the card's picture and star column (imgHero, imgStar, which live with the
// card in the kit) and the skill tooltip (introduceimg).
#include "app/uitab/common/heroImages.h"
#include "app/uitab/heroAttr/heroSkill/introduceimg.h"
