#pragma once

#include "support/Exceptions.h"

// A packed file whose trailing layout is missing, damaged or cut.
class ELayoutError : public EInOutError
{
    using EInOutError::EInOutError;
};
