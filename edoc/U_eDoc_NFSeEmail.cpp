// The NFS-e e-mail: the service manager's loop, each row of a list of service
// invoices mailed by the service to every billing address of its recipient, and
// the page's resend of one invoice on both screens (below).
#include <QString>

#include "edoc/U_eDoc.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Value.h"
#include "platform/net/ManagerEdoc.h"
#include "platform/ui/Events.h"

// The buttons stay off for the whole run, and an empty list only switches them off and on again. A
// recipient without an address does not stop the loop, since enviarEmailNFSe logs it and returns
// normally. The cursor is left past the last row, so a caller that reads notas afterwards has to
// position it first.
void TF_eDoc::gerenciaEnvioemailsNFSe(db::DataSet& notas) {
  HabilitaBotoes(false, false);
  // The destructor also runs when an exception leaves the loop, so the buttons come back before
  // the caller shows the error.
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

// Sends one request per address rather than one with them all, so each address gets its own reply
// and its own log line.
void TF_eDoc::enviarEmailNFSe(const std::string& chave, double /*id_nota*/, const std::string& nome,
                              const std::string& numero, double idEntidade) {
  const std::vector<std::string> emails = EmailsDestinatario(idEntidade);
  if (emails.empty()) {
    exibirLog("Não existe email cadastrado para destinatário: " + nome + ", nota :" + numero, clLogVermelho);
    return;
  }
  // With the parameters closed or empty no field is read, and the CNPJ and city go out as empty
  // text.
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
    // The check comes before the green line, so a reply it rejects is never logged as sent. If it
    // throws, the addresses already handled stay mailed and the remaining ones get nothing.
    validaException(resposta);
    exibirLog(resposta + "! NFSe: " + numero + " ! Destinatário :" + email, clLogVerde);
  }
}

// One service invoice mailed through the document-manager service (on both
// screens: the native one has no engine for service invoices) to every billing
// address of its recipient.
void TF_eDoc_Frame::EnviaEmailNFSe(double id_nota, const std::string& nome, const std::string& numero,
                                   double idEntidade) {
  TConexaoManagerEdoc& conexao = ConexaoManager();
  // The settings are asked for only while no server address is known. Refusing them aborts before
  // anything is logged or looked up.
  if (conexao.ServerURL().empty() && !conexao.ConfiguraConexaoManager(EmpresaTela(), {}, "Atenção")) ui::Abort();
  const std::string assunto = "Envio de Nota de Serviço Eletronica - " + numero;
  const std::string texto = "Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: " + numero;
  exibirLog("Configurando envio de email...", clLogPreto);
  exibirLog("Carregando parâmetros...", clLogPreto);
  const std::vector<std::string> emails = EmailsDestinatario(idEntidade);
  if (emails.empty()) {
    exibirLog("Não existe email cadastrado para destinatário: " + nome + ", nota :" + numero, clLogVermelho);
    return;
  }
  // Looked up once, after the address check, because the same handle serves the request to each
  // address.
  const std::string handle = HandleNFSe(id_nota);
  for (const std::string& email : emails) {
    const auto corpo = net::CorpoEmpacotado({{"EmailTomador", email},
                                             {"Handle", handle},
                                             {"CNPJ", CnpjNFSe()},
                                             {"NomeCidade", CidadeNFSe()},
                                             {"Assunto", assunto},
                                             {"Texto", texto}});
    exibirLog("Enviando email...", clLogPreto);
    const std::string resposta = conexao.Envia("/ManagerAPIWeb/nfse/email", corpo);
    exibirLog("Recuperando retorno...", clLogPreto);
    validaException(resposta);
    // Every "OK," in the reply is dropped for the log: "OK,Enviado" for invoice 15 reads "Enviado!
    // Nota: 15", followed by the recipient's name.
    exibirLog(QString::fromStdString(resposta).remove("OK,").toStdString() + "! Nota: " + numero +
                  " ! Destinatário :" + nome,
              clLogVerde);
  }
}
