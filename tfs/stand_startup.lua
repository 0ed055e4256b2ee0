-- Lays the stand's die and tool (a lyre) on the depot square of the booth the stand uses:
-- the stand at (394, 207, 7), its depot square with the locker south of it.
local depotSquare = Position(394, 208, 7)
local dieId = 5792
local lyreId = 2071

function onStartup()
	local die = Game.createItem(dieId, 1, depotSquare)
	local lyre = Game.createItem(lyreId, 1, depotSquare)
	if die and lyre then
		print(string.format(">> ZarvikStand: laid the die and the lyre on (%d, %d, %d)",
			depotSquare.x, depotSquare.y, depotSquare.z))
	else
		print(">> ZarvikStand: could not lay the die and the lyre")
	end
	return true
end
