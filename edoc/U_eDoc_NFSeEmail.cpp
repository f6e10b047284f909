// The NFS-e e-mail of the service manager: each row of a list of service
// invoices mailed by the service to every billing address of its recipient.
#include "edoc/U_eDoc.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DataSet.h"
#include "platform/net/ManagerEdoc.h"

void TF_eDoc::gerenciaEnvioemailsNFSe(db::DataSet& notas) {
  HabilitaBotoes(false, false);
  struct Religa {
    TF_eDoc* f;
    ~Religa() { f->HabilitaBotoes(true, false); }
  } religa{this};
  // An error of one invoice ends the loop; the caller shows it.
  for (notas.First(); !notas.Eof(); notas.Next())
    enviarEmailNFSe(notas.FieldByName("CHAVE_ACESSO").AsString(), notas.FieldByName("ID_NOTA_FISCAL").AsFloat(),
                    notas.FieldByName("NOME_DEST").AsString(), notas.FieldByName("NUMERO_DOCUMENTO").AsString(),
                    notas.FieldByName("ID_ENTIDADE_DEST").AsFloat());
}

void TF_eDoc::enviarEmailNFSe(const std::string& chave, double /*id_nota*/, const std::string& nome,
                              const std::string& numero, double idEntidade) {
  const std::vector<std::string> emails = EmailsDestinatario(idEntidade);
  if (emails.empty()) {
    exibirLog("Não existe email cadastrado para destinatário: " + nome + ", nota :" + numero, clLogVermelho);
    return;
  }
  const bool parametros = Q_Parametros.Active() && !Q_Parametros.IsEmpty();
  const std::string cnpj = parametros ? Q_Parametros.FieldByName("CNPJ").AsString() : std::string();
  const std::string cidade = parametros ? Q_Parametros.FieldByName("CIDADE").AsString() : std::string();
  for (const std::string& email : emails) {
    const auto corpo = net::CorpoEmpacotado({{"EmailTomador", email},
                                             {"Handle", chave},
                                             {"CNPJ", cnpj},
                                             {"NomeCidade", cidade},
                                             {"EmailCCo", ""},
                                             {"EmailCC", ""},
                                             {"Assunto", "Envio de Nota de Serviço Eletronica - " + numero},
                                             {"Texto", "Segue em anexo a Nota de Serviço Eletrônica"}});
    const std::string resposta = Conexao.Envia("/ManagerAPIWeb/nfse/email", corpo);
    validaException(resposta);
    exibirLog(resposta + "! NFSe: " + numero + " ! Destinatário :" + email, clLogVerde);
  }
}
