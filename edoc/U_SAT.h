#pragma once
// CF-e SAT coupons of a point of sale through the document-manager service
// that drives the terminal's SAT device: send a coupon's document text, query
// it offline by its integration id, cancel it by its access key and print it,
// reading the service's delimited replies and keeping the coupon row up to date.
#include <stdexcept>
#include <string>
#include <vector>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_NFCeTx2.h"
#include "platform/ui/Form.h"

namespace db {
class Database;
class DataSet;
}

// The SAT client's identification sent with every request (the service's
// cookie). Deployment settings of the installation: the environment
// variables TALVO_SAT_CNPJ, TALVO_SAT_GRUPO, TALVO_SAT_USUARIO and
// TALVO_SAT_SENHA. The password goes only into the request, never into a log
// or a message.
struct ClienteSAT {
  std::string cnpj, grupo, usuario, senha;
  static ClienteSAT DaInstalacao();
};

// A query that finds no coupon at the SAT: the managers send the coupon then.
class TRegistroNaoEncontrado : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The SAT unit's shared form (F_SAT), never shown: made by the first TSAT alive and freed with
// the last one, and the text routines the managers use for their coupon texts too.
class TF_SAT : public ui::Form {
public:
  explicit TF_SAT(ui::Component* owner);
  ~TF_SAT() override;
  // Plain letters for the accented ones of Portuguese, points for the ordinal
  // signs º and ª; every other character stays ("Ação" reads "Acao").
  static std::string ReplaceCaracteres(const std::string& texto);
  // "FIELD=value" for each filled field of the row up to a field named FIM, its text in plain
  // letters on one line.
  static void GerarTags(std::vector<std::string>& lista, db::DataSet& q);
};

extern TF_SAT* F_SAT;

class TSAT {
public:
  // For one coupon of a point of sale: reads the terminal's SAT address,
  // port, series, printer and print mode (TALVO_PDV.PDV) and the reply
  // delimiter of its company (TALVO_PDV.PARAMETROS) on the point-of-sale
  // connection (the shared database when null). Refuses with the user's
  // message when address, port or delimiter are missing.
  TSAT(double sequencialPDV, double idCupom, db::Database* pdv = nullptr, ClienteSAT cliente = ClienteSAT::DaInstalacao());
  TSAT(const TSAT&) = delete;
  TSAT& operator=(const TSAT&) = delete;

  // The coupon's CF-e text into rCFe.NFCe: "Formato=tx2", "IdIntegracao=" +
  // coupon, "INCLUIR", the header tags, the items, the payments (terminal
  // cards, other typed payments, cash with the change), the printer line,
  // "SALVAR". Refuses first with the user's message a missing software-house
  // CNPJ, SAT version, document model or signature, and for an informed
  // consumer a missing state, city, district or street.
  void GerarTX2Sat(TNFCe& rCFe);
  // GerarTX2Sat and EnviarTextoCFe; failures raised as EnviarTextoCFe does.
  void enviarCFESat(TNFCe& rCFe, TRetornoManager& result);
  // Posts the coupon's document text, stores it in the coupon's TXT2, reads
  // the reply (status "06000" accepted), then queries the coupon into
  // `result` and prints it. Every failure is raised as "Ocorreu um erro ao
  // enviar o CF-e ao SAT. Segue abaixo o erro retornado." + CR + its text.
  void EnviarTextoCFe(const std::vector<std::string>& texto, TRetornoManager& result);
  // Queries the coupon by its integration id; "06000" authorised, "07000"
  // cancelled; the row is rewritten only when its situation changes.
  // TRegistroNaoEncontrado when the SAT does not know the coupon.
  void ConsultarCFeSAT(TRetornoManager& result);
  // Cancels by access key (the justification is not sent); "07000" is done.
  TRetornoManager CancelarCFESAT(const std::string& chaveAcesso, const std::string& justificativa);
  // Print mode "E": the service prints on the terminal's printer and its
  // reply is the result. Otherwise the reply is the address of the PDF, which
  // is downloaded to the temporary folder as key + ".pdf" and printed on the
  // default printer through the shell; the address is the result.
  std::string ImprimirCFE(const std::string& chaveAcesso);

  const std::string& chave() const { return chave_; }
  const std::string& descricao() const { return descricao_; }
  const std::string& numeroCupom() const { return numeroCupom_; }
  const std::string& protocolo() const { return protocolo_; }
  const std::string& delimitador() const { return delimitador_; }
  const std::string& Stat() const { return stat_; }
  const std::string& NomeImpressora() const { return impressora_; }
  const std::string& Serie() const { return serie_; }
  const std::string& DataEmissao() const { return dataEmissao_; }
  const std::string& HoraEmissao() const { return horaEmissao_; }

private:
  std::string Get(const std::string& caminho);
  std::string Post(const std::string& caminho, const std::string& corpo);
  std::string Pedido(const std::string& metodo, const std::string& caminho, const std::string& corpo);
  // Raises the service's error text carried by an EXCEPTION reply.
  void VerificaRetorno(const std::string& retorno) const;
  void VerificaCupom();
  std::vector<std::string> Campos(const std::string& retorno) const;

  // Holds the shared form F_SAT while this object lives (also when its creation is refused).
  struct FormularioCompartilhado {
    FormularioCompartilhado();
    ~FormularioCompartilhado();
  } formulario_;
  db::Database* pdv_;
  ClienteSAT cliente_;
  std::string idCupom_, ip_, porta_, delimitador_, impressora_, serie_, formaImpressao_;
  std::string protocolo_, chave_, stat_, descricao_, numeroCupom_, dataEmissao_, horaEmissao_;
};
