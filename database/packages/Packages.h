#pragma once
// Registration of each replacement package with the database layer.

namespace database::packages {

void RegisterPkgTalvo();  // TALVO.PKG_TALVO, TALVO.SET_NLS_PARAMETERS
void RegisterPkgErro();   // TALVO.PKG_ERRO
void RegisterPkgInconsistenciaContabil();  // TALVO_FIS.PKG_INCONSISTENCIA_CONTABIL
void RegisterTalvoMatCnpj();  // TALVO_MAT.CNPJ
void RegisterPkgTituloReceber();  // TALVO_FIN.PKG_TITULO_RECEBER
void RegisterPkgTituloPagar();    // TALVO_FIN.PKG_TITULO_PAGAR

}  // namespace database::packages
