-- The mark of a dependant excluded with his contract holds only while that
-- exclusion stands: one restored or removed again by hand (the member's
-- editor writes the flag alone) is the office's own choice, and a later
-- reactivation of the contract must not bring him back.

set term ^ ;

create trigger dependente_bu_excluido_contrato for dependente
active before update position 10
as
begin
  if (new.dep_excluido is distinct from old.dep_excluido
      and new.dep_excluidocontrato is not distinct from old.dep_excluidocontrato) then
    new.dep_excluidocontrato = null;
end^

set term ; ^
