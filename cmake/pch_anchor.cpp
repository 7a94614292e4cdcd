// The one source of the targets that precompile the common headers (cmake/KestrowPch.cmake):
// the headers come in through the precompiled header itself.
