-- The day a title was first settled, beside the day it was last settled
-- (rpg_dtbaixa): a title whose settlements fall in more than one month is
-- told apart by its own row, without reading its settlements. Kept by
-- recpag_biu from the title's settlement rows, as the paid amount and the
-- last day are: the trigger keeps it from the next script on (once this
-- column is committed), the one after fills it for the titles of before.

alter table recpag add rpg_dtprimeirabaixa date;
