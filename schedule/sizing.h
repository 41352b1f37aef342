#pragma once

// Sizing: to be written.
