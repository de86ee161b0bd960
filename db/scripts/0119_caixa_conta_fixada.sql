-- A desk opened while its owner had no cash account kept none, and its
-- figures were read on whatever account his record named at each reading:
-- a second account given later took them to a sum holding none of its
-- movements. Such a desk now takes the first account its owner is given and
-- keeps it, as a desk opened with one does; the desks left without one
-- whose owner has one now take it (the one they were read on until now).

set term ^ ;

create trigger colaborador_au_conta_caixa for colaborador
active after update position 10
as
begin
  if (new.cta_codigo is not null and new.cta_codigo is distinct from old.cta_codigo) then
    update caixa c
       set c.cta_codigo = new.cta_codigo
     where c.col_codigo = new.col_codigo
       and c.cta_codigo is null;
end^

set term ; ^

update caixa c
   set c.cta_codigo = (select o.cta_codigo from colaborador o where o.col_codigo = c.col_codigo)
 where c.cta_codigo is null;
