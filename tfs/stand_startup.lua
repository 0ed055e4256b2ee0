-- Lays the stand's die and tool (a lyre) on the depot square of the booth the stand uses:
-- the stand at (394, 207, 7), its depot square with the locker south of it.
local depotSquare = Position(394, 208, 7)
local dieId = 5792
local lyreId = 2071

function onStartup()
	local die = Game.createItem(dieId, 1, depotSquare)
	local lyre = Game.createItem(lyreId, 1, depotSquare)
	-- The locker's depot number: the depot items of a character saved there carry it as `pid`.
	local depotId = -1
	for _, item in ipairs(Tile(depotSquare):getItems() or {}) do
		if item:getId() >= 2589 and item:getId() <= 2592 then
			depotId = getDepotId(item:getUniqueId())
		end
	end
	if die and lyre then
		print(string.format(">> ZarvikStand: laid the die and the lyre on (%d, %d, %d), locker of depot %d",
			depotSquare.x, depotSquare.y, depotSquare.z, depotId))
	else
		print(">> ZarvikStand: could not lay the die and the lyre")
	end
	return true
end
