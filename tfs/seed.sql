-- The characters a freshly started server has when no other SQL is given: the stand and four
-- players, each with its own account (account name = password = the lowercase first name).
-- Item rows as TFS saves them: pid 1-10 is an inventory slot (3: the backpack slot), pid > 100
-- the sid of the container holding the row; inside a container the lower sid is the lower slot.
-- Coins: crystal 2160, platinum 2152, gold 2148; bag 1987, backpack 1988.
INSERT INTO `accounts` (`id`, `name`, `password`, `type`, `premdays`, `creation`) VALUES
  (1, 'stand', SHA1('stand'), 1, 0, UNIX_TIMESTAMP()),
  (2, 'ann', SHA1('ann'), 1, 0, UNIX_TIMESTAMP()),
  (3, 'bob', SHA1('bob'), 1, 0, UNIX_TIMESTAMP()),
  (4, 'cid', SHA1('cid'), 1, 0, UNIX_TIMESTAMP()),
  (5, 'dee', SHA1('dee'), 1, 0, UNIX_TIMESTAMP());

-- lastlogin is not 0: a first login would fill the bag and open the outfit window.
INSERT INTO `players` (`id`, `name`, `account_id`, `level`, `health`, `healthmax`, `experience`,
    `looktype`, `town_id`, `posx`, `posy`, `posz`, `conditions`, `cap`, `sex`, `lastlogin`) VALUES
  (1, 'Stand Keeper', 1, 120, 1245, 1245, 27416700, 128, 1, 394, 207, 7, '', 1520, 1, 1),
  (2, 'Ann', 2, 20, 285, 285, 98800, 136, 1, 392, 204, 7, '', 580, 0, 1),
  (3, 'Bob', 3, 20, 285, 285, 98800, 128, 1, 393, 204, 7, '', 580, 1, 1),
  (4, 'Cid', 4, 20, 285, 285, 98800, 128, 1, 394, 204, 7, '', 580, 1, 1),
  (5, 'Dee', 5, 20, 285, 285, 98800, 136, 1, 395, 204, 7, '', 580, 0, 1);

-- The stand: a bag in the backpack slot with two stacks of 100 crystal coins around a backpack
-- (bag slot 1) holding three stacks of 100 platinum coins.
INSERT INTO `player_items` (`player_id`, `pid`, `sid`, `itemtype`, `count`, `attributes`) VALUES
  (1, 3, 101, 1987, 1, ''),
  (1, 101, 102, 2160, 100, ''),
  (1, 101, 103, 1988, 1, ''),
  (1, 101, 104, 2160, 100, ''),
  (1, 103, 105, 2152, 100, ''),
  (1, 103, 106, 2152, 100, ''),
  (1, 103, 107, 2152, 100, '');

-- Each player: a backpack with two stacks of 100 platinum coins and 5 crystal coins.
INSERT INTO `player_items` (`player_id`, `pid`, `sid`, `itemtype`, `count`, `attributes`) VALUES
  (2, 3, 101, 1988, 1, ''), (2, 101, 102, 2152, 100, ''), (2, 101, 103, 2152, 100, ''), (2, 101, 104, 2160, 5, ''),
  (3, 3, 101, 1988, 1, ''), (3, 101, 102, 2152, 100, ''), (3, 101, 103, 2152, 100, ''), (3, 101, 104, 2160, 5, ''),
  (4, 3, 101, 1988, 1, ''), (4, 101, 102, 2152, 100, ''), (4, 101, 103, 2152, 100, ''), (4, 101, 104, 2160, 5, ''),
  (5, 3, 101, 1988, 1, ''), (5, 101, 102, 2152, 100, ''), (5, 101, 103, 2152, 100, ''), (5, 101, 104, 2160, 5, '');
