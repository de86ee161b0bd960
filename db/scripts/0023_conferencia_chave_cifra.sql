-- Cada instalação tem a sua chave da cifra das configurações guardadas (o
-- endereço do serviço de SMS, as senhas de e-mail das empresas); todas as
-- estações de um banco precisam da mesma. O banco guarda só a conferência da
-- chave (SHA-256 em hexadecimal), nunca a chave: uma estação sem a chave, ou
-- com outra, é parada antes de gravar o que as outras não leriam. Vazia: as
-- senhas ainda estão cifradas com a chave que as versões anteriores traziam
-- embutida, e o primeiro início as cifra de novo com a chave da instalação.

alter table config add cfg_conferecifra varchar(64);
