#include "tests/gameplay/PlayFixture.h"
