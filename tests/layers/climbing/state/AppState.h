#pragma once
// The state the climbing header reaches for.
