-- An agreement that ticked "FUNERAL" stored 4, a nature no title carries:
-- funerals write their instalments as 7. The stored choice becomes 7, in
-- the same place of the list, so the closing bills them.

update convenio
   set cvo_recebiveis = trim(both ',' from
         replace(replace(',' || replace(cvo_recebiveis, ' ', '') || ',', ',4,', ',7,'), ',4,', ',7,'))
 where ',' || replace(cvo_recebiveis, ' ', '') || ',' like '%,4,%';
