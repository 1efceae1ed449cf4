#pragma once

#include <QString>

class IPrompt;
class TWorkingFolderClaim;

// Offers the project of each working folder a program left when it ended without closing, the most recent
// first, until one is taken: that folder stays until this program ends and the path of its recovery copy
// is returned; each declined folder is deleted. Empty when none was taken.
QString OfferRecovery(TWorkingFolderClaim &claim, IPrompt &prompt);
