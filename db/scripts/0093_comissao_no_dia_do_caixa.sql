-- A closing's commission was settled on the day the closing ran, and the
-- global closing counts a desk's settlements only on its own day: a desk
-- closed after its day (left open overnight, closed by the retroactive
-- closing) lost its commission from every cash statement. The closing now
-- settles it on the desk's day; the settlements of earlier closings move to
-- their desk's day (their titles' settlement day follows).

update baixa x
   set x.bxa_dtbaixa = (select c.cai_dtabertura from caixa c where c.cai_codigo = x.cai_codigo)
 where x.cai_codigo > 0
   and exists (select 1
                 from recpag r
                where r.rpg_codigo = x.rpg_codigo
                  and r.rpg_parcela = x.rpg_parcela
                  and r.rpg_tipo = 0
                  and r.rpg_natureza = 5)
   and x.bxa_dtbaixa is distinct from (select c.cai_dtabertura from caixa c where c.cai_codigo = x.cai_codigo);
