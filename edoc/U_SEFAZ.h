#pragma once
// The taxpayer-registry lookup at the state tax authority ("Consulta
// Cadastro"): whether a company number is registered and active in a state,
// with its registered name, address, tax regime and CNAE. The request goes
// through the document-manager service or through the NF-e engine, as the
// company's e-document parameters say; replies are cached for a day.
//
// Callers (billing, order entry, the entity registry):
//   F_SEFAZ = ui::Form::Create<TF_SEFAZ>(owner);   // owner: the caller's form or the application
//   int r = F_SEFAZ->ConsultaCNPJ(cnpj, uf, codigoEmpresa);  // 0 active, 1 not active, -1 no usable reply
//   F_SEFAZ->XMLCadastro.XML / .SituacaoCadastro / .Nome / … hold the reply and its fields
//   int n = F_SEFAZ->ConsultaNovoCNPJ(cnpj, codigoEmpresa);  // the dialog: 0, 1, 3 found; 9, -1 not
//   ui::Free(F_SEFAZ); F_SEFAZ = nullptr;
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "services/ConsultaCep.h"

enum TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// A registry reply and the fields of the registration it names.
struct TXMLCadastro {
  std::string XML;               // the raw reply
  std::string SituacaoRetorno;   // cStat
  std::string MotivoRetorno;     // xMotivo, or why there is no reply
  std::string SituacaoCadastro;  // cSit: "1" active, "0" not active
  std::string Nome;
  std::string Fantasia;
  std::string CNPJ;
  std::string IE;
  std::string Endereco;
  std::string Numero;
  std::string Bairro;
  std::string Cidade;
  std::string CEP;
  std::string UF;
  std::string RegimeApuracao;  // xRegApur
  std::string CNAE;
};

// The company's e-document parameters the lookup reads.
struct TParametrosConsultaCadastro {
  double codigoEmpresa = 0;
  std::string cgc;  // the company's number
  std::string uf;   // the company's state
  std::string host, porta, grupo, usuario, senha;
  std::string mensageiro;
  std::string caminhoCertificado, senhaCertificado;
};

// The NF-e engine's registry query (route "N"): document, its kind ("CNPJ")
// and state in, the authority's reply text out; failures throw.
using TConsultaCadastroMotor =
    std::function<std::string(const std::string& documento, const std::string& tipo, const std::string& uf)>;

class TF_SEFAZ : public ui::Form {
public:
  explicit TF_SEFAZ(ui::Component* owner);
  ~TF_SEFAZ() override;

  ui::Label* Label1;
  ui::ComboBox* cmbUF;
  ui::Label* LTipoDocumento;
  ui::Edit* edDocumento;
  ui::Button* cxButton1;
  ui::Label* Label3;
  ui::Label* LProgresso;
  ui::Panel* Panel1;
  ui::Label* L_nome;
  ui::RadioButton* R_endereco1;
  ui::Label* Label6;
  ui::RadioButton* R_endereco2;
  ui::Label* Label7;
  ui::Label* L_cep;
  ui::Button* b_confirmar;

  TXMLCadastro XMLCadastro;

  // Looks the number up without asking the user; 0 registration active, 1 not
  // active, -1 no usable reply. Fills XMLCadastro and the result panel.
  int ConsultaCNPJ(const std::string& CNPJ, const std::string& UF, double CodigoEmpresa);
  int ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF) {
    return ConsultaCNPJ(CNPJ, UF, CodigoEmpresa);
  }
  // The dialog for a new company: the user picks the state and looks up.
  // 0 or 1 found, 3 found but its postal code unknown to the postal-code
  // service, 9 that service unreachable, -1 (or 2) not found or failed.
  int ConsultaNovoCNPJ(const std::string& CNPJ, double CodigoEmpresa);
  int ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ) { return ConsultaNovoCNPJ(CNPJ, CodigoEmpresa); }

  void Inicializa(double CodigoEmpresa);
  std::string NomeDocumento() const;
  static bool FindString(const std::string& sSubString, const std::string& sString);
  static std::string GetValueTag(const std::string& sTag, const std::string& sXML);
  // The request, the cache and the reading of the reply; every failure ends in
  // the record (MotivoRetorno), none reaches the caller.
  void ConsultaCadastroSefaz(const std::string& documento, const std::string& uf, TXMLCadastro& cadastro);

  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormDestroy(ui::Component* sender);
  void cmbUFKeyPress(ui::Component* sender, char16_t& key);
  void cxButton1Click(ui::Component* sender);
  void b_confirmarClick(ui::Component* sender);

  int Resultado() const { return _Resultado; }

  // The postal-code lookup the dialog creates (TF_CEP, which the plug-in puts in).
  // A function-local object: the plug-in fills it while it loads, before or after this unit.
  static std::function<std::unique_ptr<IConsultaCEP>()>& CriaConsultaCEP();
  // The engine's registry query for the company's parameters.
  static std::function<TConsultaCadastroMotor(const TParametrosConsultaCadastro&)> CriaMotorCadastro;

private:
  void Progresso(const std::string& texto);
  void MostraEndereco();
  bool LeParametros(TParametrosConsultaCadastro& p);
  std::string CidadePorCodigo(const std::string& cMun, const std::string& uf);
  std::string InscricaoCliente(const std::string& documento);
  static void LeEndereco(const std::string& bloco, TXMLCadastro& c);

  double _CodigoEmpresa = 0;
  TTipoDocumentoConsulta _TipoDocumento = tdCNPJ;
  std::string _Documento;
  int _Resultado = -1;
  std::unique_ptr<IConsultaCEP> _F_CEP;
  int v_Height = 0;
};

extern TF_SEFAZ* F_SEFAZ;
