# The game's scenario for screenshots.sh (sourced): the title face, the start control into
# play, a first drag, and the result popup.
start_game
fail "the game's scenario needs the game's screens (run with --demo until they land)"
