-- Shuts the game down when the stop file appears. TFS has no signal handler: a shutdown from
-- inside is the only way that kicks, and so saves, every character before the process ends.
local stopFile = "@STOP_FILE@"

function onThink(interval)
	local f = io.open(stopFile, "r")
	if f then
		f:close()
		os.remove(stopFile)
		print(">> ZarvikStop: stop requested, shutting down")
		Game.setGameState(GAME_STATE_SHUTDOWN)
	end
	return true
end
