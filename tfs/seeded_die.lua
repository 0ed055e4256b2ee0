-- The die for a run that must roll the same faces every time (`DIE_SEED` for tfs/server.sh):
-- it does what the data pack's die does (the craps effect on the die, "<name> rolled a N." said
-- to everyone within three squares, the die turned to face N), but draws its faces from a
-- generator of its own, seeded with @DIE_SEED@, so no other random draw on the server moves
-- them: the n-th roll of a run is always the same face.
local state = @DIE_SEED@

-- The minimal standard generator (Park and Miller): exact in Lua's numbers.
local function nextFace()
	state = (state * 16807) % 2147483647
	return state % 6 + 1
end

function onUse(player, item, fromPosition, target, toPosition, isHotkey)
	local face = nextFace()
	local position = item:getPosition()
	local ghost = player:isInGhostMode()
	position:sendMagicEffect(CONST_ME_CRAPS, ghost and player)
	for _, spectator in ipairs(Game.getSpectators(position, false, true, 3, 3)) do
		player:say(string.format("%s rolled a %d.", player:getName(), face), TALKTYPE_MONSTER_SAY, ghost, spectator, position)
	end
	item:transform(5791 + face)
	return true
end
