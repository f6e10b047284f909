#pragma once
// The official print of the documents ticked in a document manager (DANFE of
// NF-e, PDF of NFS-e): which documents may be printed, the selection check
// every print of documents applies, and the print run itself, on the printer
// or through one merged PDF sent to the shell's printer. The engines that
// print or export one document are behind MotorImpressao, so each manager
// plugs its own (the NF-e component or the document-manager service).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/DelphiDate.h"

namespace db {
class DataSet;
}

namespace edocimpressao {

// The kind of an official print: DANFE, NFS-e PDF, DACTE, DAMDFE.
enum class Especie { NFe, NFSe, CTe, MDFe };

// One selected document as its selection query gives it.
struct Documento {
  int64_t id = 0;
  std::string numero, serie, chave;
  std::string situacao;  // one letter
  int formaEmissao = 1;  // 1 normal emission
  std::string xml;
  int tarjaCancelada = 0;  // print cancelled documents on the conference report
  int pdf = 0;             // imprime_documento_pdf: one merged PDF instead of the printer
  int manual = 0;          // a CT-e issued by hand (its category's DOCUMENTO_MANUAL)
  // NF-e and NFS-e (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE or SERIE_DOCUMENTO, ARQUIVO_NFE …).
  static Documento DaSelecao(db::DataSet& q);
  // CT-e (ID_CTE, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, DOCUMENTO_MANUAL, CHAVE_ACESSO, ARQUIVO_CTE).
  static Documento DaSelecaoCTe(db::DataSet& q);
  // MDF-e (ID_MDFE, NUMERO_MDFE, SITUACAO_MDFE, FORMA_EMISSAO, CHAVE_ACESSO, ARQUIVO_MDFE).
  static Documento DaSelecaoMDFe(db::DataSet& q);
};

// NF-e and NFS-e, print and preview: authorised, or not in normal emission.
bool ImprimivelNFe(const Documento& d);
// CT-e: print "A" or "C" or not normal emission; preview "A" or "C" or mode 5.
bool ImprimivelCTe(const std::string& situacao, int formaEmissao, bool preview);
// MDF-e print: "E", "A" or "C", or not normal emission.
bool ImprimivelMDFe(const std::string& situacao, int formaEmissao);

// Walks `selecao` from its current row to its end: rows not "A", "D" or "P",
// or "D"/"P" in normal emission, are refused; a warning names them and the
// action aborts silently; an empty walk warns "Selecione uma nota" and aborts.
void verificaSelecaoAutorizada(db::DataSet& selecao);

// The engines of one manager.
class MotorImpressao {
public:
  virtual ~MotorImpressao() = default;
  // Prints the document on the printer (empty: the default one).
  virtual void Imprime(const Documento& d, Especie especie, const std::string& impressora) = 0;
  // Writes the document's PDF to `arquivo`.
  virtual void Exporta(const Documento& d, Especie especie, const std::string& arquivo) = 0;
  // Merges the files into the temporary folder under `nome`; returns the merged file.
  virtual std::string Junta(const std::vector<std::string>& arquivos, const std::string& nome) = 0;
  // Hands the file to the shell's printer; false when it could not.
  virtual bool ImprimeArquivo(const std::string& arquivo) = 0;
  // Shows the documents in the system's own preview window (`impressora` for
  // its print button); false when the engine has none for the kind, and the
  // preview's merged PDF then goes to the desktop's viewer.
  virtual bool Mostra(const std::vector<Documento>& documentos, Especie especie, const std::string& impressora) {
    (void)documentos, (void)especie, (void)impressora;
    return false;
  }
};

// Merging and the shell's printer through the foundation routines (the
// temporary folder, JuntaPdfs, ImprimeArquivo); managers derive from it.
class MotorImpressaoArquivos : public MotorImpressao {
public:
  std::string Junta(const std::vector<std::string>& arquivos, const std::string& nome) override;
  bool ImprimeArquivo(const std::string& arquivo) override;
};

struct Resultado {
  std::vector<std::string> naoImpressos;  // numbers, in selection order
  bool algumImpresso = false;
  std::vector<int64_t> conferencia;  // ids for the conference report (scratch key 5)
  std::vector<int64_t> conferenciaManual;  // CT-e issued by hand, for their own report (scratch key 25)
  std::vector<std::string> arquivos;  // PDF mode: one file a document
  std::string arquivoJunto;           // PDF mode: the merged file sent to the printer
  // The last selected document is cancelled with the stripe: its conference
  // report is printed with the titles "Documento", " ", "Cancelado".
  bool imprimeCanceladaNaConferencia = false;
  std::string erro;  // a failure stopped the run ("" when none)
};

struct Opcoes {
  bool paginaNFSe = false;
  std::string impressora;
  std::string pastaTemporaria;  // closed by "/"
  db::TDateTime agora = 0;      // names the merged file
};

// The print run over the selected documents (the first one's pdf flag chooses
// the mode). A failure stops it: the document that failed and those after it
// are listed as not printed and `erro` holds the failure.
Resultado ImprimeDocumentos(const std::vector<Documento>& selecao, MotorImpressao& motor, const Opcoes& opcoes);

// The preview of the selected documents: every printable one exported to
// the temporary folder (named by its key, NFS-e by its number) with a log line
// before it, the files merged ("Danfe" + date and time) for the caller to
// open; the others go to the conference list. A failure stops the exports:
// `erro` holds it and `naoImpressos` the documents left without a file.
// `log` receives the progress lines.
Resultado PreviewDocumentos(const std::vector<Documento>& selecao, MotorImpressao& motor, const Opcoes& opcoes,
                            const std::function<void(const std::string&)>& log);
// The conference report may not show a cancelled document without the stripe
// (the last selected one decides).
bool RecusaConferenciaCancelada(const std::vector<Documento>& selecao);

// The print of the ticked CT-e (DACTE) or MDF-e (DAMDFE): each printable one
// on the printer, the others named. A failure of the engine or the service
// reaches the caller.
Resultado ImprimeConhecimentos(const std::vector<Documento>& selecao, Especie especie, MotorImpressao& motor,
                               const std::string& impressora);
// The CT-e preview: every printable one (preview rule) exported to the
// temporary folder under its key and merged as "Dactes" + date and time; the
// others go to the conference list, those issued by hand to their own. A
// failure stops the exports: `erro` holds it, no merged file.
Resultado PreviewConhecimentos(const std::vector<Documento>& selecao, MotorImpressao& motor, const Opcoes& opcoes);

// One XML holding the documents (each without its XML declaration) under a
// root of its own, for a print that takes several documents at once; one
// document is given as it is.
std::string LoteXml(const std::vector<std::string>& xmls);

// The DANFE template when the company names none: the engine's template
// folder + "Danfe" + separator + "retrato.rtm".
std::string ModeloDanfePadrao(const std::string& pastaTemplates);

// The result message: nothing printed, some not printed, or all printed;
// with a failure, its text and the documents it left unprinted. `tipo` is the
// message kind (warning or information).
struct Mensagem {
  std::string texto;
  bool aviso = true;
};
Mensagem MensagemResultado(const Resultado& r);

}  // namespace edocimpressao
