// The import screens' entry category: its edit, lookup and the groups it shows.
#include <functional>

#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

namespace {
// Holds a notice back for one scope and gives it back afterwards, also when the scope fails.
class Adiado {
public:
  explicit Adiado(std::function<void()>& aviso) : aviso_(aviso), guardado_(std::move(aviso)) { aviso_ = nullptr; }
  ~Adiado() { aviso_ = std::move(guardado_); }
  Adiado(const Adiado&) = delete;
  Adiado& operator=(const Adiado&) = delete;

private:
  std::function<void()>& aviso_;
  std::function<void()> guardado_;
};
}  // namespace

void TelaImportacaoXml::edt_CategoriaEntradaExit(ui::Component*) {
  LeControles();
  modelo.edtContrato = edtContrato ? edtContrato->Text() : std::string();
  modelo.edtParcela = edtParcela ? edtParcela->Text() : std::string();
  modelo.edtDataVencimento = edtDataVencimento ? edtDataVencimento->Text() : std::string();
  try {
    modelo.edt_CategoriaEntradaExit();
  } catch (...) {
    // A refused category: the screen shows what the step left and the clerk is back in the edit.
    MostraModelo();
    if (modelo.FocoCategoria) edt_CategoriaEntrada->SetFocus();
    throw;
  }
  MostraModelo();
  if (edtContrato) {
    // The links of an earlier category may have been emptied.
    edtContrato->SetText(modelo.edtContrato);
    edtParcela->SetText(modelo.edtParcela);
    txtContrato->SetCaption(modelo.txtContrato);
    txtValor->SetCaption(modelo.txtValor);
    edtDataVencimento->SetText(modelo.edtDataVencimento);
  }
  if (modelo.FocoCategoria) edt_CategoriaEntrada->SetFocus();
  // The NF-e 3.10 screen's mapping asks to close when a rule step failed.
  if (modelo.FechaTela) FechaSemPergunta();
}

void TelaImportacaoXml::b_PesquisaClick(ui::Component*) {
  const std::string codigo = modelo.PesquisaCategoria();
  if (codigo.empty()) return;
  double valor = 0;
  if (!ui::NumberEdit::ParseValue(codigo, valor)) return;
  edt_CategoriaEntrada->SetValue(valor);
  edt_CategoriaEntradaExit(edt_CategoriaEntrada);
}

void TelaImportacaoXml::edt_DataChange(ui::Component*) {
  modelo.edt_Data = edt_Data->Text();
  // The NF-e 4.00 screen decides again on every date; the NF-e 3.10 one keeps what the show decided.
  if (modelo.GeracaoTela() == ImportacaoXml::Geracao::V3) {
    // The clerk is typing the date: the columns follow the decision (MostraGrade below), the
    // keyboard stays in the edit, so the column notice and its focus request wait.
    {
      Adiado adiado(modelo.OnColunasItensAlteradas);
      modelo.HabilitaDesabilitaImpostoEntradaAutomatico();
    }
    modelo.ColunaItensFocada.clear();
  }
  modelo.MostraPreenchimento();
  MostraCategoria();
  MostraGrade();
}

void TelaImportacaoXml::MostraCategoria() {
  lblCategoria->SetCaption(modelo.lblCategoria);
  lbPreenchimento->SetVisible(modelo.lbPreenchimento_Visible && !modelo.Politica().legado);
  btnVisualizaRegrasImpostos->SetVisible(modelo.btnVisualizaRegrasImpostos_Visible);
  if (!pnTopoDireito) return;
  gbBoletimOcorrencia->SetVisible(modelo.gbBoletimOcorrencia_Visible);
  GRB_RegraFinanceira->SetVisible(modelo.GRB_RegraFinanceira_Visible);
  gbOrdemCompra->SetVisible(modelo.gbOrdemCompra_Visible);
  gbOrdemCompraAnimais->SetVisible(modelo.gbOrdemCompraAnimais_Visible);
  gbContratoDespesas->SetVisible(modelo.gbContratoDespesas_Visible);
  pnTopoDireito->SetVisible(modelo.gbBoletimOcorrencia_Visible || modelo.gbOrdemCompra_Visible ||
                            modelo.gbOrdemCompraAnimais_Visible || modelo.gbContratoDespesas_Visible);
}

void TelaImportacaoXml::LigaCategoria() {
  edt_CategoriaEntrada->OnExit = ui::Handler(this, &TelaImportacaoXml::edt_CategoriaEntradaExit);
  b_Pesquisa->OnClick = ui::Handler(this, &TelaImportacaoXml::b_PesquisaClick);
  edt_CategoriaEntrada->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3) b_Pesquisa->Click();
  };
  // The hint follows the category as it is typed.
  edt_CategoriaEntrada->OnChange = [this](ui::Component*) {
    double valor = 0;
    modelo.edt_CategoriaEntrada =
        ui::NumberEdit::ParseValue(edt_CategoriaEntrada->Text(), valor) ? valor : 0;
    modelo.MostraPreenchimento();
    lbPreenchimento->SetVisible(modelo.lbPreenchimento_Visible && !modelo.Politica().legado);
  };
  edt_Data->OnChange = ui::Handler(this, &TelaImportacaoXml::edt_DataChange);
}

}  // namespace compras
