// The source a precompiled header's library needs in order to be built.
