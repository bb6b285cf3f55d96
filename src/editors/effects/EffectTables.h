#pragma once
// The description tables of the SY77 and SY99 effect types.
